#include "activex/pqOCXUtils.h"

#include "platform/files/files.h"

namespace pq::pqOCXUtils {

void ShowError(const Text& text) {
  vlUtils::ShowMessageBox("错误"_t, text, {vlUtils::Icon::kError});
}

Path DataFileNamed(const Text& name) {
  const std::optional<Path> file = files::Inside(GetDataPath(), name);
  if (!file) throw Exception(Format("文件“%s”不在数据目录中"_t, name));
  return files::Resolve(*file);
}

Text FolderLine() { return "\r\nPressel所在目录: "_t + FromPath(GetModulePath()); }

}  // namespace pq::pqOCXUtils

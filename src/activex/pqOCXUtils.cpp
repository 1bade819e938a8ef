/*
 * Gives the controls their error box, their common exceptions, and the lookup of a page's file in
 * the data folder.
 */
#include "activex/pqOCXUtils.h"

#include "platform/files/files.h"

namespace pq::pqOCXUtils {

void ShowError(const Text& text) {
  vlUtils::ShowMessageBox("错误"_t, text, {vlUtils::Icon::kError});
}

Path DataFileNamed(const Text& name) {
  // Empty for a name that leads out of the folder, so Resolve sees only accepted names.
  const std::optional<Path> file = files::Inside(GetDataPath(), name);
  if (!file) throw Exception(Format("文件“%s”不在数据目录中"_t, name));
  return files::Resolve(*file);
}

void FailWhileBusy() { throw Exception("上一个操作尚未结束"_t); }

void FailWithoutEntry(const Text& library, const char* entry) {
  throw Exception(Format("%s 无法获取 %s 方法入口"_t, library, Text::FromGbk(entry)));
}

Text FolderLine() { return "\r\nPressel所在目录: "_t + FromPath(GetModulePath()); }

}  // namespace pq::pqOCXUtils

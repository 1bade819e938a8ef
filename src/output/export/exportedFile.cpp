#include "output/export/exportedFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "foundation/vlWinUtils.h"
#include "platform/files/files.h"

namespace pq::pqOutput {

Text ExportName(const Text& templateName) {
  return templateName.IsEmpty() ? "Vantor报表"_t : templateName;
}

void SaveExportedFile(const Path& file, ByteView content) {
  const Path found = files::Resolve(file);
  if (struct stat status{}; stat(found.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0) {
    throw files::EFileError("保存文件"_t, file, EACCES);
  }
  files::ReplaceAtomically(found, content);
}

void OpenExportedFile(pqProgressor::TpqProgressor& progress, const Path& file,
                      const Text& warning) {
  progress.SetCaption("正在打开"_t);
  if (!warning.IsEmpty()) vlUtils::ShowInfo(warning);
  try {
    vlWinUtils::OpenExcelFile(file);
  } catch (const std::exception& error) {
    vlUtils::ShowInfoFmt("已导出到“%s”，但无法打开该文件：\r%s"_t, FromPath(file),
                         MessageOf(error));
  }
}

}  // namespace pq::pqOutput

#include "output/export/exportedFile.h"

#include "foundation/vlWinUtils.h"

namespace pq::pqOutput {

Text ExportName(const Text& templateName) {
  return templateName.IsEmpty() ? "Vantor报表"_t : templateName;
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

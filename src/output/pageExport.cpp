/*
 * Exports a range of pages by restoring them one by one into the same report and turning each into
 * blocks, then lays out and saves them all together.
 */
#include "output/pageExport.h"

#include "foundation/vlWinUtils.h"
#include "model/content.h"
#include "output/export/exportedFile.h"
#include "output/export/pageBlocks.h"
#include "output/export/pageGrid.h"

namespace pq::pqOutput {
namespace {

void SaveToFile(const workbook::Workbook& book, const Path& file) {
  const bool isXls = SameText(FromPath(file.extension()), ".xls"_t);
  SaveExportedFile(file, isXls ? workbook::ToXls(book) : workbook::ToHtml(book));
}

}  // namespace

Path ProposedPageExportFile(const pqModel::TpqContent& report) {
  // The empty part ends the folder with a separator, which += does not add by itself.
  Path file = vlWinUtils::MyDocumentsFolder() / "";
  return file += ToPath(ExportName(report.TemplateName) + ".xls"_t);
}

void ExportPages(pqModel::TpqContent& report, int pageCount, const PageExportOptions& options) {
  Assert(options.firstPage >= 1 && options.firstPage <= options.lastPage);
  // Pages 3 to 5 make 5 - 3 + 1 = 3 steps.
  pqProgressor::TpqProgressor progress("正在导出报表"_t, options.lastPage - options.firstPage + 1);
  workbook::Workbook book(GridFont());
  std::vector<PageBlocks> pages;
  for (int page = options.firstPage; page <= options.lastPage; ++page) {
    progress.ShowPage("导出"_t, page, pageCount);
    report.RestorePage(page);
    // Must happen before the next RestorePage, which puts another page in the report.
    pages.push_back(BlocksOfPage(report, book));
    progress.StepIt();
  }
  progress.SetCaption("正在保存"_t);
  // The range asserted above holds at least one page, as LayOutPages demands.
  LayOutPages(book, std::move(pages), options);
  SaveToFile(book, options.file);
  if (options.openAfter) OpenExportedFile(progress, options.file);
}

}  // namespace pq::pqOutput

/*
 * Exports report data to a file that the user picks or the caller names. ExportData proposes a
 * name, lets the user choose, selects a writer and runs it. ExportToFile goes straight to the
 * workbook writer. Both end in Export, which supplies the progress display. ChooseFile also
 * remembers the folder in the settings, where StartFolder looks it up the next time.
 */
#include "output/dataExport.h"

#include "base/config.h"
#include "foundation/vlIni.h"
#include "foundation/vlWinUtils.h"
#include "output/export/dataWriters.h"
#include "output/export/exportedFile.h"
#include "platform/files/files.h"

namespace pq::pqOutput {
namespace {

using Writer = void (*)(pqProgressor::TpqProgressor&, const ExportSource&, const Path&);

const Text& LastFolderName() { return "LastExportPath"_t; }

// A remembered folder that has since been removed, or none at all, leads to the documents folder.
Path StartFolder() {
  const Path last = ToPath(vlIni::Ini().ReadString(vlIni::ReportSection(), LastFolderName(), {}));
  return !last.empty() && files::IsFolder(last) ? files::Resolve(last)
                                                : vlWinUtils::MyDocumentsFolder();
}

std::optional<Path> ChooseFile(const Text& name) {
  // The empty part adds a trailing separator. Without it the name would be glued to the folder:
  // /docs and 销售 would give /docs销售 and not /docs/销售.
  Path proposal = StartFolder() / "";
  proposal += ToPath(Format("%s数据-%s"_t, name, FormatDateTime("yyyy_mm_dd-hh_nn_ss"_t, Now())));
  const std::optional<Path> chosen =
      desktop::Current().ChooseFileToSave({.title = "导出数据"_t,
                                           .filter = "Excel 文件|*.xls|CSV 文件|*.csv"_t,
                                           .start = proposal,
                                           .defaultExtension = "xls"_t});
  if (!chosen) return std::nullopt;

  Path file = *chosen;
  if (!file.has_extension()) file += ".xls";
  // The dialog has asked only about the name exactly as it gave it.
  const bool replacesAnother = files::Resolve(file) != *chosen && files::IsFile(file);
  if (replacesAnother && !vlUtils::ConfirmFmt("%s\r\n文件已存在，要替换它吗？"_t, FromPath(file))) {
    return std::nullopt;
  }
  // The next export would start in another folder.
  if (IsGbkName(file.parent_path())) {
    vlIni::Ini().WriteString(vlIni::ReportSection(), LastFolderName(),
                             FromPath(file.parent_path()));
  }
  return file;
}

// CSVExport outranks SlowExport and applies whatever extension was chosen. Any other extension
// gets a workbook.
Writer WriterFor(const Path& file) {
  if (file.extension() == ".csv" || pqUtils::IsConfigYes("CSVExport"_t)) return WriteCSV;
  return pqUtils::IsConfigYes("SlowExport"_t) ? WriteExcelOLE : WriteXLS;
}

void Export(Writer write, const ExportSource& source, const Path& file) {
  // Sized by the detail records because the writers step once for each of them.
  pqProgressor::TpqProgressor progress("正在导出数据"_t, source.detail.RecordCount());
  write(progress, source, file);
}

}  // namespace

bool ExportData(const ExportSource& source) {
  const Text name = ExportName(source.name);
  const std::optional<Path> file = ChooseFile(name);
  if (!file) return false;
  // ExportSource holds the name by reference, so the local `name` has to live until the writer
  // returns.
  Export(WriterFor(*file), {name, source.master, source.detail, source.masterMap, source.detailMap},
         *file);
  return true;
}

void ExportToFile(const ExportSource& source, const Path& file) {
  Export(WriteXLS, {source.name, source.master, source.detail}, file);
}

}  // namespace pq::pqOutput

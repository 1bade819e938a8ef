/*
 * Checks the export of a master record and its detail table to a workbook or a CSV file.
 * ExportData asks for a file through the scripted desktop and opens the result, while ExportToFile
 * writes straight to the name it is given. The tests read the file back and compare rows, in which
 * "#" marks a number cell and "@" a date cell. Settings made with SetConfig choose the writer, and
 * each writer has its own rules for captions, limits and empty values. The remaining cases cover
 * the dialog's folder, replacing files and failures.
 */
#include "output/dataExport.h"

#include <gmock/gmock.h>

#include "base/config.h"
#include "foundation/vlWinUtils.h"
#include "output/export/dataWriters.h"
#include "platform/files/fileSystem.h"
#include "platform/files/files.h"
#include "platform/text/numbers.h"
#include "support/failure.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"
#include "support/tables.h"
#include "support/xls.h"

namespace pq::pqOutput {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

// One empty row of the fields F1, F2, ...
table::Table WideTable(int fieldCount) {
  table::Table data;
  for (int field = 1; field <= fieldCount; ++field) data.AddField({"F"_t + IntText(field)});
  data.AppendRow();
  return data;
}

// The source sees later changes to name and to both data sets, so a test can replace them and
// export again without building a new one. The master field "_金额" is there to supply the caption
// of the detail field "金额". The second detail row holds a tab, a comma, an empty amount and a date
// that does not exist.
class DataExport : public testing::Test {
 protected:
  DataExport() {
    master.SetData(MakeTable({"样式名称", "样式编号", "_金额", "单据编"},
                             {{"销售单", "1", "金额(元)", "007"}}));
    detail.SetData(MakeTable({"品名规", "金额", "日期"}, {{"螺栓 \"M8\"", "12.50", "2024-03-05"},
                                                          {"垫\t片,大", "", "2024-02-30"}}));
  }

  // Scripts the dialog's answer before the export asks for it. A direct call of ExportData without
  // a scripted choice counts as cancelled and returns false.
  bool ExportTo(const Path& chosen) {
    desktop.WillChoose(chosen);
    return ExportData(source);
  }

  ScriptedDesktop desktop;
  pqClientDB::TpqClientDataSet master;
  pqClientDB::TpqClientDataSet detail;
  Text name = "销售单"_t;
  const NameMap masterMap = {{"单据编"_t, "单据编号"_t}};
  const NameMap detailMap = {{"品名规"_t, "品名规格"_t}};
  const ExportSource source{name, master, detail, &masterMap, &detailMap};
  const Path xls = Sandbox() / "out.xls";
  const Path csv = Sandbox() / "out.csv";
};

TEST_F(DataExport, TheWorkbookHoldsTitleMasterFieldsAndDetailTable) {
  ASSERT_TRUE(ExportTo(xls));
  XlsSheet sheet = ReadXls(xls).at(0);
  // Row 0 is the title, followed by the master fields, an empty row, the captions and the data.
  // The style's name and number and the "_" field are left out of the master rows. The tab is
  // dropped from "垫片", and 2024-02-30 stays text because there is no such day.
  EXPECT_EQ(sheet.name, "导出数据");
  EXPECT_THAT(sheet.rows, ElementsAre("销售单", "单据编号|007", "", "品名规格|金额(元)|日期",
                                      "螺栓 \"M8\"|#12.5|@2024-03-05", "垫片,大||2024-02-30"));
  EXPECT_EQ(sheet.facts["merges"], "A1:C1");
  EXPECT_EQ(sheet.facts["defaultWidth"], "10");
  EXPECT_EQ(sheet.facts["A1"], "宋体 16 bold center");
  EXPECT_EQ(sheet.facts["A2"], "宋体 10 bold");
  EXPECT_EQ(sheet.facts["B4"], "宋体 10 bold");
  EXPECT_EQ(sheet.facts["C5"], "宋体 10 left =yyyy-m-d");
  EXPECT_THAT(desktop.Seen().opened, ElementsAre(xls));
  EXPECT_THAT(desktop.Messages(), IsEmpty());

  // Hosts find a workbook under the name they gave, whatever the switch for the dialog says.
  pqUtils::SetConfig("CSVExport"_t, "yes"_t);
  ExportToFile(source, csv);
  EXPECT_EQ(ReadXls(csv).at(0).rows.at(3), "品名规|金额(元)|日期");
}

TEST_F(DataExport, OnlyWhatASheetKeepsExactlyBecomesANumberOrADate) {
  // Each pair is the text of a field and how its cell reads back. Fifteen significant digits still
  // make a number and sixteen do not, though trailing zeros after the point are not counted. Whole
  // numbers stop at nine digits, so 1234567890 stays text. Leading zeros and commas that do not
  // group thousands also keep a text, and a date needs the full form, as in 1900-01-01.
  const std::pair<const char*, const char*> cases[] = {
      {"1234567890123.45", "#1234567890123.45"},
      {"12345678901234.56", "12345678901234.56"},
      {"1.50000000000000000", "#1.5"},
      {"-123456789", "#-123456789"},
      {"1234567890", "1234567890"},
      {"-1,234,567.80", "#-1234567.8"},
      {"123,456,789", "#123456789"},
      {"1,2,3", "1,2,3"},
      {"1.5,2", "1.5,2"},
      {"0", "#0"},
      {"0012", "0012"},
      {".5", "#0.5"},
      {"1E5", "#100000"},
      {"5.55111512312578E-17", "#5.55111512312578e-17"},
      {"5.551115123125783E-17", "5.551115123125783E-17"},
      {"1-2", "1-2"},
      {"1\n\r2\t", "#12"},
      {"a\r\nb", "a\\r\\nb"},
      {"1900-01-01", "@1900-01-01"},
      {"1899-12-30", "1899-12-30"},
      {"2024-3-5", "2024-3-5"}};
  TableRows rows;
  for (const auto& entry : cases) rows.push_back({entry.first});
  detail.SetData(MakeTable({"值"}, rows));
  ExportToFile(source, xls);
  XlsSheet sheet = ReadXls(xls).at(0);
  // Data starts at row 4, after the title, one master row, the empty row and the caption.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(sheet.rows.at(4 + i), cases[i].second);
  // A5 holds the first case, which has decimals, and A8 the fourth, a whole number that gets no
  // number format.
  EXPECT_EQ(sheet.facts["A5"], "宋体 10 =0.00");
  EXPECT_EQ(sheet.facts["A8"], "宋体 10");
}

TEST_F(DataExport, CaptionsComeFromTheMapTheMasterRecordOrTheFieldName) {
  master.SetData(MakeTable({"_1", "_品名规", "_空", "_内码", "_a_全部", "__x"},
                           {{"一月", "不用", "", "编码", "不用", "叉"}}));
  detail.SetData(MakeTable({"_1", "_2", "品名规", "空", "ID", "内码", "a_全部", "_x"}));
  AddHiddenExportField("id"_t);
  AddHiddenExportField("内码"_t);
  ASSERT_TRUE(ExportTo(xls));
  // The map wins over the master record, as for "品名规". An empty master value falls back to the
  // field name, as for "空". A hidden field gets an empty caption unless the master supplies one:
  // "ID" is blank, but "内码" becomes "编码".
  EXPECT_EQ(ReadXls(xls).at(0).rows.back(), "一月|_2|品名规格|空||编码||叉");
}

TEST_F(DataExport, CsvIsChosenByItsExactExtensionOrByTheSetting) {
  // Fields with a comma or a quote are put in quotes, with inner quotes doubled, and the empty row
  // is written as a pair of quotes. Captions do not go through the name maps here.
  const Text expected =
      "销售单\r\n单据编,007\r\n\"\"\r\n品名规,金额(元),日期\r\n"
      "\"螺栓 \"\"M8\"\"\",12.50,2024-03-05\r\n\"垫片,大\",,2024-02-30\r\n"_t;
  ASSERT_TRUE(ExportTo(csv));
  EXPECT_EQ(Text::FromGbk(files::Read(csv)), expected);
  // The extension is compared with its case, so "a.CSV" becomes a workbook.
  ASSERT_TRUE(ExportTo(Sandbox() / "a.CSV"));
  EXPECT_EQ(ReadXls(Sandbox() / "a.CSV").size(), 1);

  files::Remove(csv);
  pqUtils::SetConfig("CSVExport"_t, "yes"_t);
  ASSERT_TRUE(ExportTo(xls));
  EXPECT_EQ(Text::FromGbk(files::Read(csv)), expected);
  // The setting changes the extension as well: out.xls was chosen, but only out.csv is written and
  // opened.
  EXPECT_FALSE(files::IsFile(xls));
  EXPECT_EQ(desktop.Seen().opened.back(), csv);
}

TEST_F(DataExport, TheSlowWriterKeepsItsOwnRules) {
  pqUtils::SetConfig("SlowExport"_t, "YES"_t);
  ASSERT_TRUE(ExportTo(xls));
  XlsSheet sheet = ReadXls(xls).at(0);
  // This writer lists each master field under its own name, ignores the maps and puts a space
  // where a value is empty.
  EXPECT_THAT(sheet.rows, ElementsAre("销售单", "样式名称|销售单", "样式编号|1", "_金额|金额(元)",
                                      "单据编|007", "", "品名规|金额(元)|日期",
                                      "螺栓 \"M8\"|#12.5|@2024-03-05", "垫片,大| |2024-02-30"));
  EXPECT_EQ(sheet.facts["A8"], "宋体 10 =@");

  detail.SetData(WideTable(256));
  ASSERT_TRUE(ExportTo(xls));
  // The title spans at most 16 columns here, however wide the table is.
  EXPECT_EQ(ReadXls(xls).at(0).facts["merges"], "A1:P1");
  detail.SetData(WideTable(257));
  // One column more is an error for this writer, not a cut with a warning.
  EXPECT_EQ(FailureOf([&] { ExportTo(xls); }), "内容过多，一个工作表最多容纳 256 列");
}

TEST_F(DataExport, FieldsPastThe256thAreLeftOutWithAWarning) {
  master.SetData(WideTable(257));
  detail.SetData(WideTable(300));
  ASSERT_TRUE(ExportTo(xls));
  XlsSheet sheet = ReadXls(xls).at(0);
  EXPECT_EQ(sheet.facts["merges"], "A1:Q1");
  // Title, 256 master rows and the empty row come first, so row 258 holds the captions.
  EXPECT_THAT(sheet.rows.at(258), EndsWith("|F255|F256"));
  ASSERT_TRUE(ExportTo(csv));
  const TextList lines = Text::FromGbk(files::Read(csv)).Lines();
  // The CSV file keeps all 257 master fields and cuts only the detail, which is why its warning
  // names the detail alone.
  EXPECT_EQ(lines.at(257), "F257,"_t);
  EXPECT_THAT(lines.at(259).ToUtf8(), EndsWith(",F256"));
  EXPECT_THAT(desktop.Messages(),
              ElementsAre("主表超出256列，只能导出前256列\r\n明细超出256列，只能导出前256列",
                          "明细超出256列，只能导出前256列"));
}

TEST_F(DataExport, TheDialogRemembersItsFolderAndNoFileIsReplacedUnasked) {
  const auto proposal = [&] { return desktop.Seen().fileDialogs.back().start; };
  name = {};
  EXPECT_FALSE(ExportData(source));
  EXPECT_EQ(proposal().parent_path() / "", vlWinUtils::MyDocumentsFolder() / "");
  EXPECT_THAT(proposal().filename().string(),
              testing::MatchesRegex("Vantor报表数据-[0-9_]{10}-[0-9_]{8}"));

  const Path folder = Sandbox() / "导出";
  files::MakeFolder(folder);
  files::ReplaceAtomically(folder / "a.xls", "old");
  // The extension is added before the check for an existing file, so "a" meets a.xls. The question
  // has no scripted answer, which counts as a refusal. "A.xls" meets the same file because case is
  // ignored.
  EXPECT_FALSE(ExportTo(folder / "a"));
  EXPECT_FALSE(ExportTo(folder / "A.xls"));
  EXPECT_EQ(files::Read(folder / "a.xls"), "old");
  EXPECT_EQ(desktop.Messages().at(0), (folder / "a.xls").string() + "\r\n文件已存在，要替换它吗？");

  desktop.WillAnswer(desktop::Answer::kYes);
  EXPECT_TRUE(ExportTo(folder / "a"));
  EXPECT_EQ(ReadXls(folder / "a.xls").at(0).rows.at(0), "Vantor报表");
  EXPECT_FALSE(ExportData(source));
  EXPECT_EQ(proposal().parent_path(), folder);

  std::filesystem::remove_all(folder);
  // The remembered folder is gone, so the dialog has to start somewhere else.
  EXPECT_FALSE(ExportData(source));
  EXPECT_NE(proposal().parent_path(), folder);

  // Remembered in GBK, a folder that it cannot name would be another.
  const Path exact = Sandbox() / "导出ï";
  // In GBK the "ï" would turn into "?", which is the name of this folder. It exists so that a
  // wrongly remembered path would be accepted and noticed.
  const Path other = Sandbox() / "导出?";
  files::MakeFolder(exact);
  files::MakeFolder(other);
  EXPECT_TRUE(ExportTo(exact / "b"));
  EXPECT_TRUE(files::IsFile(exact / "b.xls"));
  EXPECT_FALSE(ExportData(source));
  EXPECT_NE(proposal().parent_path(), other);
}

// Another program holds the file, on a system that keeps it from being replaced meanwhile.
class HeldFiles final : public files::FileSystem {
 public:
  Bytes Read(const Path& file) override { return real_.Read(file); }
  void Write(const Path& file, ByteView content, files::Durability durability) override {
    real_.Write(file, content, durability);
  }
  void Append(const Path& file, ByteView preamble, ByteView content) override {
    real_.Append(file, preamble, content);
  }
  void Rename(const Path&, const Path& to) override {
    throw files::EFileError("替换文件"_t, to, EBUSY);
  }
  void Remove(const Path& path) override { real_.Remove(path); }
  void MakeFolder(const Path& folder) override { real_.MakeFolder(folder); }

 private:
  // Must stay above inCharge_, since members are initialised in this order. The other way round,
  // Current() would return this very object, and each call would pass itself on without end.
  files::FileSystem& real_ = files::Current();
  const files::ScopedFileSystem inCharge_{*this};
};

TEST_F(DataExport, AdvisesClosingExcelOnlyWhereAnotherProgramHoldsTheFile) {
  const Path nowhere = Sandbox() / "none/out.xls";
  const Path folder = Sandbox() / "folder.xls";
  files::MakeFolder(folder / "inside");
  const std::pair<Path, std::string> cases[] = {
      {nowhere, "保存文件“" + nowhere.string() + "”时失败：文件或文件夹不存在"},
      {folder, "保存文件“" + folder.string() + "”时失败：这是一个文件夹，不是文件"},
  };
  for (const auto& [file, message] : cases) {
    // The whole message is compared, which also shows that the advice to close Excel is absent
    // here.
    EXPECT_EQ(FailureOf([&] { ExportToFile(source, file); }), message);
  }
  // Takes over file access from here on, so the cases above still ran on the real file system.
  const HeldFiles held;
  EXPECT_THAT(
      FailureOf([&] { ExportToFile(source, xls); }),
      testing::AllOf(StartsWith("保存文件“" + xls.string() + "”时失败：文件正被其他程序使用"),
                     testing::HasSubstr("请关闭Excel")));
}

TEST_F(DataExport, AFailureLeavesTheOldFileButAFileThatDoesNotOpenIsExported) {
  files::ReplaceAtomically(xls, "old");
  // With title, master row, empty row and captions this makes 65533 + 4 = 65537 rows, one more
  // than a sheet holds. The CSV file below has no such limit and keeps them all.
  detail.SetData(MakeTable({"值"}, TableRows(65533, {"1"})));
  EXPECT_EQ(FailureOf([&] { ExportTo(xls); }), "内容过多，一个工作表最多容纳 65536 行");
  EXPECT_EQ(files::Read(xls), "old");
  EXPECT_THAT(desktop.Seen().opened, IsEmpty());
  EXPECT_EQ(desktop.Seen().progressWindowsShown, 0);

  desktop.FailToStart("没有程序"_t);
  // The file is written before the program fails to start, so the export still counts as done and
  // the message tells where the file is.
  EXPECT_TRUE(ExportTo(csv));
  EXPECT_EQ(Text::FromGbk(files::Read(csv)).Lines().size(), 65537);
  EXPECT_THAT(desktop.Messages(), ElementsAre(StartsWith("已导出到“" + csv.string())));
}

TEST_F(DataExport, AFileThatItsOwnerMadeReadOnlyIsNotReplaced) {
  const std::tuple<decltype(WriteXLS)*, Path, std::string> writers[] = {
      {WriteXLS, xls, "保存文件“" + xls.string() + "”时失败：没有权限"},
      {WriteExcelOLE, xls, "保存文件“" + xls.string() + "”时失败：没有权限"},
      {WriteCSV, csv, "保存文件“" + csv.string() + "”时失败：没有权限"},
  };
  for (const auto& [write, file, message] : writers) {
    // In the second round the file is still read-only from the first, and this call replaces it
    // all the same. The refusal checked below therefore has to come from the writers, not from the
    // replacing itself.
    files::ReplaceAtomically(file, "old");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    pqProgressor::TpqProgressor progress;
    EXPECT_THAT(FailureOf([&] { write(progress, source, file); }), StartsWith(message));
    EXPECT_EQ(files::Read(file), "old");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read);
  }
  EXPECT_THAT(desktop.Seen().opened, IsEmpty());
}

}  // namespace
}  // namespace pq::pqOutput

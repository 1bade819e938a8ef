#include <cstdlib>

#include "base/pqLog.h"
#include "base/pqUtils.h"
#include "engine/data/detailSort.h"
#include "engine/testReport.h"
#include "platform/files/files.h"
#include "support/failure.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"
#include "support/shortcuts.h"
#include "support/webServer.h"

namespace pq::test {
namespace {

using pqEngine::SaveFiles;
using pqEngine::TpqEngine;
using pqModel::TpqTemplate;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::StartsWith;

Text JsonBill(const Text& number, const Text& rows) {
  return Format(
      R"({"reportName":"单据", "masterFields":[{"name":"单据编号","value":"%s"}],
          "detailFields":[{"name":"品名","dataField":"n"}], %s})"_t,
      number, rows);
}

const Text& OneJsonRow() {
  return R"("detailDataUrl":"x","detailData":{"itemList":[{"n":"螺栓"}]})"_t;
}
const Text& NoJsonRows() { return R"("detailDataUrl":"")"_t; }

void WriteXmlRow(const std::string& name) {
  files::ReplaceAtomically(pqUtils::DataDir() / "Table_m.xml",
                           R"(<DATAPACKET Version="2.0"><METADATA><FIELDS>
      <FIELD attrname="品名" fieldtype="string" WIDTH="40"/></FIELDS></METADATA>
      <ROWDATA><ROW 品名=")" + name +
                               R"("/></ROWDATA></DATAPACKET>)");
}

Strings PagesFromDataFiles() {
  TestReport report({{"@单据编号"}, {"#品名"}}, NumberedRows(1));
  report.LoadMasterFile();
  report.LoadDetailFile();
  return report.Pages();
}

TEST(Data, MissingDataStillGiveOneBill) {
  EXPECT_THAT(PagesFromDataFiles(), ElementsAre(" / "));
  TpqEngine engine;
  EXPECT_THAT(FailureOf([&] { engine.OpenData(); }), StartsWith("打开主表或者明细数据集失败："));
  engine.SetMasterData(Variant::Null());
  EXPECT_THAT(engine.MasterFields(), ElementsAre("　"_t));
  EXPECT_THAT(RowTexts(table::FromVariant(engine.GetMasterData())), ElementsAre(" "));
}

TEST(Data, XmlFileServesWhereTheBinaryOneIsMissing) {
  WriteXmlRow("垫片");
  EXPECT_THAT(PagesFromDataFiles(), ElementsAre(" / 垫片"));
  TestReport({}, NumberedRows(1)).SaveDataFiles();
  EXPECT_THAT(PagesFromDataFiles(), ElementsAre("B1 / r1"));
}

TEST(Data, JsonDocumentWithoutRowsPrintsNoneOfTheOneBefore) {
  TestReport report({{"@单据编号"}, {"#品名"}}, NumberedRows(1));
  pqEngine::AddPrintTimes(1);
  report.LoadDataText(JsonBill("J1"_t, OneJsonRow()), SaveFiles::kYes);
  EXPECT_EQ(pqEngine::GetPrintTimes(), 0);
  EXPECT_THAT(PagesFromDataFiles(), ElementsAre("J1 / 螺栓"));

  report.LoadDataText(JsonBill("J2"_t, NoJsonRows()), SaveFiles::kNo);
  EXPECT_THAT(report.Pages(), ElementsAre("J2 / "));
  EXPECT_THAT(PagesFromDataFiles(), ElementsAre("J1 / 螺栓"));

  report.LoadDataText(JsonBill("J3"_t, NoJsonRows()), SaveFiles::kYes);
  EXPECT_THAT(PagesFromDataFiles(), ElementsAre("J3 / "));
}

TEST(Data, RowsFromAServerReplaceTheFormerOnesOnlyWhenTheyArrive) {
  WebServer server;
  server.On("/rows", {R"(<?xml version="1.0" encoding="UTF-8"?><r>
      <Table1><ReportName>品名</ReportName><SpFieldName>n</SpFieldName>
              <ColumnWidth>20</ColumnWidth></Table1>
      <Table2><n>轴承</n></Table2></r>)"});
  TestReport report({{"#品名"}}, NumberedRows(1));
  EXPECT_ANY_THROW(report.LoadDetailFromURL(server.Url("/none"), 0, SaveFiles::kYes));
  EXPECT_THAT(report.Pages(), ElementsAre("r1"));

  report.LoadDetailFromURL(server.Url("/rows"), 0, SaveFiles::kYes);
  EXPECT_THAT(report.Pages(), ElementsAre("轴承"));
  EXPECT_THAT(PagesFromDataFiles(), ElementsAre(" / 轴承"));
}

TEST(Data, FailedLoadLeavesDataAndFilesAsTheyWere) {
  TestReport report({{"@单据编号"}, {"#品名"}}, NumberedRows(1));
  report.SaveDataFiles();
  const Variant junk = Variant::Blob{"junk"};
  EXPECT_THAT(FailureOf([&] { report.SetMasterData(junk); }),
              StartsWith("非法表头数据，无法执行打印！\r"));
  EXPECT_THAT(FailureOf([&] { report.SetDetailData(junk); }),
              StartsWith("非法表体数据，无法执行打印！\r"));
  EXPECT_ANY_THROW(report.LoadDataText(JsonBill("J1"_t, R"("x":1)"_t), SaveFiles::kYes));
  EXPECT_THAT(PagesFromDataFiles(), ElementsAre("B1 / r1"));

  const Path detailFile = pqUtils::DataDir() / "table_m.cds";
  files::Remove(detailFile);
  files::MakeFolder(detailFile / "in the way");
  EXPECT_THROW(report.LoadDataText(JsonBill("J2"_t, OneJsonRow()), SaveFiles::kYes),
               files::EFileError);
  EXPECT_THAT(PagesFromDataFiles(), ElementsAre("B1 / "));
  EXPECT_THAT(report.Pages(), ElementsAre("B1 / r1"));
}

TEST(Data, SortsNumbersByValueAndCodesAsText) {
  const table::Table rows =
      MakeTable({"名", "数", "码", "证"}, {{"b", "10", "10", "110101199003077777"},
                                           {"A", "9", "09", "110101199003077776"},
                                           {"B", "1,100", "9", "1"},
                                           {"a", "9", "010", "2"}});
  const std::pair<const char*, const char*> cases[] = {
      {"#数<升序>", "A9 / a9 / b10 / B1100"},
      {"名<降序>;数<降序>;", "B1100 / b10 / A9 / a9"},
      {"码;名<降序>", "a9 / A9 / b10 / B1,100"},
      {"证<降序>", "a9 / b10 / A9 / B1,100"},
  };
  TestReport report({{"#名+#数"}}, rows, [](TpqTemplate& style) {
    style.GetCellAt(0, 0).SetWordWrap(false);
    style.Print.SetDetailSort(true);
  });
  for (const auto& [sortText, page] : cases) {
    report.Template().Print.DetailSortFields = Text::FromUtf8(sortText);
    report.ResetState();
    EXPECT_THAT(report.Pages(), ElementsAre(page)) << sortText;
  }

  SplitBy(report.Template(), "名");
  report.Template().Print.DetailSortFields = "数<降序>"_t;
  report.ResetState();
  EXPECT_THAT(report.Pages(), ElementsAre("A9 / a9", "B1100 / b10"));

  report.Template().Print.DetailSortFields = "无<升序>"_t;
  EXPECT_THAT(FailureOf([&] { report.OpenData(); }), StartsWith("明细排序字段“无”已不存在"));
}

// Which texts a sort takes as numbers, and as which: plain decimals are read straight, and the
// others on either side of them go through every check.
TEST(Data, SortsByTheNumbersThatTextsHold) {
  const std::string longFraction = "1." + std::string(98, '5');
  const std::pair<std::string, std::optional<double>> cases[] = {
      {"10", 10},
      {"-0.5", -0.5},
      {"0", 0},
      {"0.25", 0.25},
      {"123456789012345", 123456789012345.0},
      {longFraction, std::strtod(longFraction.c_str(), nullptr)},
      {longFraction + "5", std::nullopt},
      {"1234567890123456", std::nullopt},
      {"007", std::nullopt},
      {"-007", -7},
      {"1,100", 1100},
      {"5.", 5},
      {"1e5", std::nullopt},
      {"--1", std::nullopt},
      {"1.2.3", std::nullopt},
  };
  for (const auto& [text, number] : cases) {
    SCOPED_TRACE(text);
    const table::Table data = MakeTable({"数"}, {{text}});
    const std::optional<table::Table> retyped =
        pqEngine::RetypeNumericFields(data, pqEngine::DetailSortIndex("数"_t, data));
    ASSERT_EQ(retyped.has_value(), number.has_value());
    if (number) {
      EXPECT_EQ(retyped->AsFloat(0, 0), *number);
    }
  }
}

// Rows whose sort columns hold plain decimals, other numbers, codes and texts, with ties. 数 holds
// numbers only; each column 码 holds the same but for one code in one row, which makes it text.
table::Table RowsToSort() {
  const char* const names[] = {"b", "A", "B", "a", "", "张三", "李四"};
  const char* const numbers[] = {"10", "9",    "-0.5", "0",    "0.25",   "1,100",          "-007",
                                 "3",  "-3.0", "5.",   "99.5", "-99.50", "123456789012345"};
  const std::string codes[] = {"007", "1234567890123456", "1e5", "1." + std::string(99, '5'),
                               " 3 "};
  TableRows rows;
  for (size_t row = 0; row < 60; ++row) {
    const char* const number = numbers[row * 5 % std::size(numbers)];
    Strings& cells = rows.emplace_back(Strings{names[row * 3 % std::size(names)], number});
    for (const std::string& code : codes) cells.push_back(row == 7 ? code : number);
    cells.push_back(std::to_string(row));
  }
  return MakeTable({"名", "数", "码1", "码2", "码3", "码4", "码5", "行"}, rows);
}

TEST(Data, SortsTheSameWithTheShortcutsOff) {
  TestReport report({{"#名", "#数", "#码1", "#码2", "#码3", "#码4", "#码5", "#行"}}, RowsToSort(),
                    [](TpqTemplate& style) { style.Print.SetDetailSort(true); });
  for (const char* sortText : {"数", "数<降序>;名", "名;数<降序>", "名<降序>", "码1;名<降序>",
                               "码2<降序>", "码3", "码4;数", "码5"}) {
    report.Template().Print.DetailSortFields = Text::FromUtf8(sortText);
    const auto [quick, general] = RunBothWays([&] {
      report.ResetState();
      return report.Pages();
    });
    EXPECT_EQ(quick, general) << sortText;
  }
}

TEST(Data, ExpressionFieldsFollowTheSortAndEachMasterRecord) {
  TestReport report({{"#品名", "#折后"}, {"!折后"}}, NumberedRows(2), [](TpqTemplate& style) {
    style.Print.Expressions = {{"折后"_t, "金额*Master('折扣')"_t, 6}};
    style.Print.SetDetailSort(true);
    style.Print.DetailSortFields = "金额<降序>"_t;
  });
  report.SetMasterData(Packet(MakeTable({"折扣"}, {{"0.5"}, {"2"}})));
  const Strings pages = {"r2|1 / r1|0.5 / 1.5", "r2|4 / r1|2 / 6"};
  EXPECT_EQ(report.Pages(), pages);
  report.AddExpressionFields();
  EXPECT_EQ(report.Pages(), pages);
  EXPECT_THAT(report.DetailFields(), ElementsAre("品名"_t, "金额"_t, "折后"_t));
  EXPECT_THAT(report.InitialDetailFieldNames(), ElementsAre("品名"_t, "金额"_t));

  report.Template().Print.Expressions[0].Expression = "无*2"_t;
  EXPECT_THAT(FailureOf([&] { report.OpenData(); }), StartsWith("添加表达式错误："));
  report.Template().Print.Expressions.clear();
  report.OpenData();
  EXPECT_THAT(report.DetailFields(), ElementsAre("品名"_t, "金额"_t));
}

TEST(Data, ExpressionFieldsNeverLeaveRowsUnderAnotherBillsHeader) {
  TestReport report({{"#品名"}}, NumberedRows(2), [](TpqTemplate& style) {
    style.Print.Expressions = {{"一"_t, "1"_t, 6}};
  });
  for (const char* name : {"螺栓", "垫片"}) {
    WriteXmlRow(name);
    report.LoadDetailFile();
    EXPECT_THAT(report.Pages(), ElementsAre(name));
  }

  report.LoadDataText(JsonBill("J1"_t, NoJsonRows()), SaveFiles::kYes);
  report.LoadDataText(JsonBill("J2"_t, OneJsonRow()), SaveFiles::kNo);
  report.OpenData();
  EXPECT_THAT(PagesFromDataFiles(), ElementsAre("J2 / 螺栓"));
}

TEST(Data, ShortensTheNamesThatTheFieldListLibraryGives) {
  files::Copy(PQ_FIELD_NAMES_STANDIN, Installation() / "libpqcorexe.so");
  const auto answerWith = [](const Text& names) {
    setenv("STANDIN_FIELD_NAMES", names.Gbk().c_str(), 1);
  };
  const Variant packet = Packet(MakeTable({"a", "b", "c", "d"}, {{"1", "2", "3", "4"}}));
  const Text stem = "一二三四五六七八九十一二三四"_t;
  TpqEngine engine;

  answerWith(stem + "甲,"_t + stem + "乙,"_t + stem + "x,"_t);
  engine.SetDetailData(packet);
  EXPECT_THAT(engine.DetailFields(), ElementsAre(stem, stem + '1', stem + 'x', "d"_t));
  EXPECT_THAT(engine.DetailCaptions(),
              ElementsAre(Pair(stem, stem + "甲"_t), Pair(stem + '1', stem + "乙"_t)));
  EXPECT_THAT(RowTexts(engine.DetailSet().Data()), ElementsAre("1|2|3|4"));

  answerWith(stem + "x,"_t + stem + ",c,d,"_t + Text::Repeat(',', 116));
  engine.SetDetailData(packet);
  EXPECT_THAT(engine.DetailFields(), ElementsAre(stem + '1', stem, "c"_t, "d"_t));

  answerWith({});
  engine.SetDetailData(packet);
  EXPECT_THAT(engine.DetailFields(), ElementsAre("a"_t, "b"_t, "c"_t, "d"_t));
  EXPECT_THAT(engine.DetailCaptions(), IsEmpty());
}

TEST(Data, ErrorReportGathersItsFilesInTheDataFolder) {
  const ScriptedDesktop desktop;
  pqLog::Register();
  files::ReplaceAtomically(Installation() / "pqctl.elf", "crash");
  TestReport({}, NumberedRows(2)).ReportError();

  EXPECT_THAT(PagesFromDataFiles(), ElementsAre("B1 / r1 / r2"));
  EXPECT_THAT(files::Read(pqUtils::DataDir() / "vorel.elf"), HasSubstr("TemplateName="));
  EXPECT_THAT(desktop.Seen().opened, ElementsAre(pqUtils::DataDir()));
  EXPECT_THAT(desktop.Messages(),
              ElementsAre(HasSubstr(
                  "\rZOVO.mdb\rtable_b.cds\rtable_m.cds\rvorel.elf\rpqctl.elf\r\r*.jpg")));
}

}  // namespace
}  // namespace pq::test

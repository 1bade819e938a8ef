#include "base/pqLog.h"
#include "base/pqUtils.h"
#include "engine/testReport.h"
#include "support/failure.h"
#include "support/scriptedDesktop.h"

namespace pq::test {
namespace {

using pqModel::TpqTemplate;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const CellTexts kBill = {{"@单据编号", "`总页码"}, {"#品名", "#金额"}, {"!金额", "总计", "^金额"}};
// With the running total too.
const CellTexts kRunningBill = {
    {"@单据编号", "`总页码"}, {"#品名", "#金额"}, {"!金额", "*金额", "^金额"}};

table::Table Vouchers(const TableRows& rows) {
  return MakeTable({"单据编号", "STARTREC", "ENDREC"}, rows);
}

// Rows of 品名, 金额 and 类.
table::Table KindedRows(const TableRows& rows) {
  return MakeTable({"品名", {"金额", table::FieldType::kFloat}, "类"}, rows);
}

TEST(Generation, LaysOutEachMode) {
  const table::Table gaps =
      MakeTable({"品名", "金额"}, {{"a", "1"}, {}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {}, {}});
  const struct {
    const char* mode;
    table::Table master;
    table::Table detail;
    StyleEdit edit;
    Strings pages;
  } cases[] = {
      {"normal",
       NumberedBills(1),
       NumberedRows(3),
       {},
       {"B1|第1/2页 / r1|1 / r2|2 / 3||", "B1|第2/2页 / r3|3 / 3|总计|6"}},
      {"no rows and no master record",
       NumberedBills(0),
       NumberedRows(0),
       {},
       {"|第1/1页 / 0.0|总计|0.0"}},
      {"no repeated header, totals on all pages, a later first page",
       NumberedBills(1),
       NumberedRows(4),
       [](auto& style) {
         style.Print.NewTable = false;
         style.Print.ShowAllTotal = true;
         style.Print.StartPage = 4;
       },
       {"B1|第5/6页 / r1|1 / r2|2 / 3|总计|10", "r3|3 / r4|4 / 7|总计|10"}},
      {"fixed rows",
       NumberedBills(1),
       NumberedRows(1),
       [](auto& style) {
         style.Print.FixRow = true;
         style.Print.FixLineCount = 3;
       },
       {"B1|第1/1页 / r1|1 / | / | / 1|总计|1"}},
      {"two tables a sheet, and a back cover",
       NumberedBills(2),
       NumberedRows(3),
       [](auto& style) {
         style.Print.FixLineCount = 1;
         style.Print.TablePerPage = 2;
         AddLines(style, {{"封底"}});
         MakeBackCover(style);
       },
       {"B1|第1/4页 / r1|1 / 1|| / B1|第1/4页 / r2|2 / 2||", "B1|第2/4页 / r3|3 / 3||",
        "B2|第3/4页 / r1|1 / 1|| / B2|第3/4页 / r2|2 / 2||",
        "B2|第4/4页 / r3|3 / 3|总计|6 / 封底"}},
      {"two tables a sheet, the grand total in the last table of the bill",
       NumberedBills(2),
       NumberedRows(4),
       [](auto& style) {
         style.Print.FixLineCount = 3;
         style.Print.TablePerPage = 2;
       },
       {"B1|第1/2页 / r1|1 / r2|2 / r3|3 / 6|| / B1|第1/2页 / r4|4 / 4||",
        "B2|第2/2页 / r1|1 / r2|2 / r3|3 / 6|| / B2|第2/2页 / r4|4 / 4|总计|10"}},
      {"two tables a sheet with its grand total deferred",
       NumberedBills(1),
       NumberedRows(4),
       [](auto& style) {
         style.Print.FixLineCount = 3;
         style.Print.TablePerPage = 2;
         style.Print.SetRemoveEmptyLines(true);
       },
       {"B1|第1/1页 / r1|1 / r2|2 / r3|3 / 6|| / B1|第1/1页 / r4|4 / 4|总计|10"}},
      {"continuous paper",
       NumberedBills(2),
       NumberedRows(3),
       [](auto& style) { style.Print.OnePage = true; },
       {"B1|第1/1页 / r1|1 / r2|2 / r3|3 / 6|总计|6"}},
      {"empty lines removed, and with them the line of a total that is not due",
       NumberedBills(1),
       gaps,
       [](auto& style) {
         style.Print.SetRemoveEmptyLines(true);
         AddLines(style, {{"@无", "@无"}, {""}, {"封底"}});
         MakeBackCover(style);
       },
       {"B1|第1/2页 / a|1 / b|2 / ", "B1|第2/2页 / c|3 / d|4 / 7|总计|10 /  / 封底"}},
      {"rows from the page height",
       NumberedBills(2),
       NumberedRows(4),
       [](auto& style) {
         AddLines(style, {{"封底"}});
         MakeBackCover(style);
         FitRowsToPage(style, 5);
       },
       {"B1|第1/4页 / r1|1 / r2|2 / r3|3 / 6|总计|", "B1|第2/4页 / r4|4 / 4|总计|10 / 封底",
        "B2|第3/4页 / r1|1 / r2|2 / r3|3 / 6|总计|", "B2|第4/4页 / r4|4 / 4|总计|10 / 封底"}},
      {"a back cover that runs over",
       NumberedBills(1),
       NumberedRows(1),
       [](auto& style) {
         AddLines(style, {{"封一"}, {"`总页码", "^金额"}});
         MakeBackCover(style, 2);
         FitRowsToPage(style, 4);
       },
       {"B1|第1/2页 / r1|1 / 1|总计|1 / 封一", "第2/2页|1"}},
      {"vouchers",
       Vouchers({{"V1", "1", "3"}, {"V2", "4", "99"}}),
       NumberedRows(5),
       [](auto& style) { style.Print.ShowAllTotal = true; },
       {"V1|第1/3页 / r1|1 / r2|2 / 3|总计|6", "V1|第2/3页 / r3|3 / 3|总计|6",
        "V2|第3/3页 / r4|4 / r5|5 / 9|总计|9"}},
      {"vouchers with rows from the page height",
       Vouchers({{"V1", "1", "1"}, {"V2", "2", "3"}}),
       NumberedRows(3),
       [](auto& style) { FitRowsToPage(style, 9); },
       {"V1|第1/2页 / r1|1 / 1|总计|1", "V2|第2/2页 / r2|2 / r3|3 / 5|总计|5"}},
      {"vouchers split each into their own groups",
       Vouchers({{"V1", "1", "2"}, {"V2", "3", "5"}}),
       KindedRows({{"r1", "1", "甲"},
                   {"r2", "2", "乙"},
                   {"r3", "3", "甲"},
                   {"r4", "4", "乙"},
                   {"r5", "5", "甲"}}),
       [](auto& style) { SplitBy(style, "类"); },
       {"V1|第1/4页 / r1|1 / 1|总计|3", "V1|第2/4页 / r2|2 / 2|总计|3",
        "V2|第3/4页 / r3|3 / r5|5 / 8|总计|12", "V2|第4/4页 / r4|4 / 4|总计|12"}},
      {"vouchers sorted each within its own rows",
       Vouchers({{"V1", "1", "2"}, {"V2", "3", "5"}}),
       KindedRows({{"b1", "1"}, {"a1", "2"}, {"b2", "3"}, {"a2", "4"}, {"a3", "5"}}),
       [](auto& style) {
         style.Print.SetDetailSort(true);
         style.Print.DetailSortFields = "品名<升序>"_t;
         style.Print.FixLineCount = 3;
       },
       {"V1|第1/2页 / a1|2 / b1|1 / 3|总计|3", "V2|第2/2页 / a2|4 / a3|5 / b2|3 / 12|总计|12"}},
      {"sorted vouchers split each into their own groups",
       Vouchers({{"V1", "1", "2"}, {"V2", "3", "5"}}),
       KindedRows({{"b1", "1", "乙"},
                   {"a1", "2", "乙"},
                   {"b2", "3", "甲"},
                   {"c2", "4", "乙"},
                   {"a2", "5", "甲"}}),
       [](auto& style) {
         SplitBy(style, "类");
         style.Print.SetDetailSort(true);
         style.Print.DetailSortFields = "品名<升序>"_t;
       },
       {"V1|第1/3页 / a1|2 / b1|1 / 3|总计|3", "V2|第2/3页 / a2|5 / b2|3 / 8|总计|12",
        "V2|第3/3页 / c2|4 / 4|总计|12"}},
      {"a single voucher",
       Vouchers({{"V1", "2", "3"}}),
       NumberedRows(3),
       {},
       {"V1|第1/2页 / r1|1 / r2|2 / 3||", "V1|第2/2页 / r3|3 / 3|总计|5"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.mode);
    TestReport report(kBill, each.detail);
    report.Template().Print.FixLineCount = 2;
    if (each.edit) each.edit(report.Template());
    report.SetMasterData(Packet(each.master));
    EXPECT_EQ(report.Pages(), each.pages);
    EXPECT_EQ(report.Pages(), each.pages) << "generated again";
  }
}

TEST(Generation, ContinuousPaperOfSeveralSheetsTotalsEachSheetAndRunsUpToIt) {
  const struct {
    const char* mode;
    StyleEdit edit;
    Strings pages;
  } cases[] = {
      {"split",
       [](auto& style) { SplitBy(style, "类"); },
       {"B1|第1/3页 / r1|1 / r3|3 / 4|4|", "B1|第2/3页 / r5|5 / 5|9|15",
        "B1|第3/3页 / r2|2 / r4|4 / 6|15|15"}},
      {"rows from the page height",
       [](auto& style) { FitRowsToPage(style, 5); },
       {"B1|第1/2页 / r1|1 / r2|2 / r3|3 / 6|6|", "B1|第2/2页 / r4|4 / r5|5 / 9|15|15"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.mode);
    TestReport report(kRunningBill, KindedRows({{"r1", "1", "甲"},
                                                {"r2", "2", "乙"},
                                                {"r3", "3", "甲"},
                                                {"r4", "4", "乙"},
                                                {"r5", "5", "甲"}}));
    report.Template().Print.FixLineCount = 2;
    report.Template().Print.OnePage = true;
    each.edit(report.Template());
    EXPECT_EQ(report.Pages(), each.pages);
  }
}

TEST(Generation, StyleWithoutDetailBandGivesOnePageForEachBill) {
  TestReport report({{"@单据编号", "^金额"}, {"封底"}}, NumberedRows(40),
                    [](TpqTemplate& style) { MakeBackCover(style); });
  report.SetMasterData(Packet(NumberedBills(2)));
  EXPECT_THAT(report.Pages(), ElementsAre("B1|", "B2|820 / 封底"));
}

TEST(Generation, DataThatReadLikeAPlaceholderStayData) {
  TestReport report({{"#品名"}, {"^金额", "`总页"}},
                    MakeTable({"品名", "金额"}, {{"^金额", "1"}, {"`总页", "2"}}));
  report.Template().Print.FixLineCount = 1;
  report.Template().Print.SetRemoveEmptyLines(true);
  EXPECT_THAT(report.Pages(), ElementsAre("^金额 ", "`总页  / 3|共2页"));
}

TEST(Generation, SignatureOnContinuousPaperTakesNoRoomFromTheRows) {
  TestReport report({{"#品名"}}, MakeTable({"品名", "组"}, {{"a", "甲"}, {"b", "甲"}}),
                    [](TpqTemplate& style) {
                      SplitBy(style, "组");
                      style.Print.FenDanOnePage = true;
                      FitRowsToPage(style, 2);
                    });
  pqUtils::SetWatermarkText("签名"_t);
  pqUtils::SetTopLeftWatermark(true);
  EXPECT_THAT(report.Pages(), ElementsAre("签名 / a / b"));
  pqUtils::SetTopLeftWatermark(false);
  EXPECT_THAT(report.Pages(), ElementsAre("a / b / 签名"));
}

TEST(Generation, RowOfSeveralLinesMovesToTheNextPageWhole) {
  TestReport report({{"`凭证分号"}, {"`本页行号", "#品名"}, {"#金额"}, {"`本页行数"}},
                    NumberedRows(3), [](TpqTemplate& style) { FitRowsToPage(style, 7); });
  EXPECT_THAT(report.Pages(),
              ElementsAre("B1-1/2 / 1|r1 / 1 / 2|r2 / 2 / 2", "B1-2/2 / 3|r3 / 3 / 1"));
}

TEST(Generation, WrappedTextTakesItsRoomFromThePage) {
  TestReport report({{"#品名"}}, MakeTable({"品名"}, {{"a"}, {"b\r\nb\r\nb\r\nb"}, {"c"}}),
                    [](TpqTemplate& style) { FitRowsToPage(style, 3); });
  EXPECT_THAT(report.Pages(), ElementsAre("a", "b\r\nb\r\nb\r\nb", "c"));
}

TEST(Generation, PagesHaveThePaperOfTheStyleOrOfTheirContent) {
  TestReport report(kBill, NumberedRows(100),
                    [](TpqTemplate& style) { style.Print.OnePage = true; });
  report.Pages();
  const pqModel::PageSettings& page = report.Content().Page;
  EXPECT_EQ(page.PageHeight, 76 + 102 * 16 + 76);
  EXPECT_NEAR(page.PaperHeight, page.PageHeight * 254.0 / 96, 1);
  EXPECT_EQ(page.PaperName, "自定义纸张"_t);

  report.Template().Print.OnePage = false;
  report.Template().SetOrientation(pqModel::TpqOrientation::kLandscape);
  report.Pages();
  EXPECT_EQ(page, report.Template().Page);
}

TEST(Generation, EachCopyOfABandHasMergedAreasOfItsOwn) {
  TestReport report({{"头", "a"}, {"", "b"}, {"#品名", "#金额"}, {"", "c"}}, NumberedRows(3),
                    [](TpqTemplate& style) {
                      style.MergeCellRange(0, 0, 1, 0);
                      style.MergeCellRange(2, 0, 3, 0);
                      style.Print.FixLineCount = 2;
                      style.Print.FixRow = true;
                      style.Print.TablePerPage = 2;
                    });
  ASSERT_THAT(report.Pages(),
              ElementsAre("头|a / |b / r1|1 / |c / r2|2 / |c / 头|a / |b / r3|3 / |c / |"));
  pqModel::TpqContent& page = report.Content();
  for (int line = 0; line < 10; line += 2) {
    EXPECT_THAT(page.GetCellAt(line, 0).Children(), ElementsAre(&page.GetCellAt(line + 1, 0)));
  }
  EXPECT_EQ(page.LastLine().GetHeight(), page.GetLine(8).GetHeight() + page.GetLine(9).GetHeight());
}

TEST(Generation, MergedAreaDoesNotLeapOverBlankLines) {
  TestReport report({{"#品名", "备注"}, {"合计", ""}}, NumberedRows(1), [](TpqTemplate& style) {
    style.MergeCellRange(0, 1, 1, 1);
    style.Print.FixLineCount = 2;
    style.Print.FixRow = true;
  });
  ASSERT_THAT(report.Pages(), ElementsAre("r1|备注 / | / 合计|"));
  EXPECT_FALSE(report.Content().LastLine().HasMergedCell());
}

TEST(Generation, ContinuousPaperHoldsMergedAreasThatStandSideBySide) {
  const std::string text(40, 'x');
  TestReport report({{text, text}, {"", ""}}, NumberedRows(0), [](TpqTemplate& style) {
    style.MergeCellRange(0, 0, 1, 0);
    style.MergeCellRange(0, 1, 1, 1);
    style.GetCellAt(0, 0).SetWidth(40);
    style.GetCellAt(0, 1).SetWidth(60);
    style.Print.OnePage = true;
  });
  report.Pages();
  EXPECT_EQ(report.Content().Page.PageHeight, report.Content().ContentHeight());
}

TEST(Generation, CorrectedPagesStayUntilTheDataChange) {
  TestReport report({{"#品名"}}, NumberedRows(1));
  report.SaveStyle(0, {});
  report.Prepare();
  report.Content().RestorePage(1);
  report.Content().GetCellAt(0, 0).SetText("改"_t);
  report.Content().StorePage(1, pqModel::StoreAs::kReplacement);

  report.SetTemplateName("单据.qvk"_t);
  report.SetStyleIndex(report.GetStyleIndex());
  report.SaveDataFiles();
  report.Prepare();
  EXPECT_THAT(report.StoredPages(), ElementsAre("改"));

  report.SetDetailData(Packet(NumberedRows(2)));
  report.Prepare();
  EXPECT_THAT(report.StoredPages(), ElementsAre("r1 / r2"));
}

TEST(Generation, FailureLeavesNoPagesAndFailsAgain) {
  TestReport report({{"#金额"}}, NumberedRows(3), [](TpqTemplate& style) {
    style.Print.FixLineCount = 1;
    style.GetCellAt(0, 0).SetExpression("=1/(金额-3)"_t);
  });
  report.SaveStyle(0, {});
  EXPECT_THROW(report.Prepare(), pqExpressions::EMathError);
  EXPECT_THAT(report.StoredPages(), ElementsAre());
  EXPECT_THROW(report.Prepare(), pqExpressions::EMathError);

  report.SetMasterData(Packet(Vouchers({{"V1", "一", "2"}})));
  EXPECT_THAT(FailureOf([&] { report.Prepare(); }), HasSubstr("获取凭证打印数据列表信息时出错:"));
}

TEST(Generation, HookChangesTheStyleForOneGenerationEvenWhenItFails) {
  const ScriptedDesktop desktop;
  pqLog::Register();
  TestReport report({{"#品名"}}, NumberedRows(1));
  report.SaveStyle(0, {});
  report.SetGenerationHook([](pqEngine::TpqEngine& engine) {
    engine.Template().ExpandDetailCell("#品名"_t, Variant::Array{{"#金额"_t, "#品名"_t}});
    throw Exception("宿主出错"_t);
  });
  report.Prepare();
  EXPECT_THAT(report.StoredPages(), ElementsAre("1|r1"));
  EXPECT_THAT(desktop.Messages(), ElementsAre(HasSubstr("宿主出错")));
  EXPECT_EQ(TextsOf(report.Template()), (CellTexts{{"#品名"}}));
}

TEST(Generation, HostBuiltPagesTakeThePlaceOfGeneratedOnes) {
  TestReport report({{"#品名"}}, NumberedRows(1),
                    [](TpqTemplate& style) { style.Print.OnePage = true; });
  report.SaveStyle(0, {});
  report.Prepare();

  report.BeginContent();
  EXPECT_FALSE(report.Content().IsContinuous());
  for (const char* text : {"a", "b", "c"}) {
    AddLines(report.Content(), {{text}});
    report.Content().LastLine().SetHeight(500);
    report.CheckPageOverflow();
  }
  report.NextPage();
  EXPECT_THAT(report.StoredPages(), ElementsAre("a / b", "c"));

  report.Prepare();
  EXPECT_THAT(report.StoredPages(), ElementsAre("r1"));
}

TEST(Generation, ShowsItsProgress) {
  const ScriptedDesktop desktop;
  TestReport report({{"#品名"}}, NumberedRows(31));
  report.OpenData();
  pqProgressor::TpqProgressor progress;
  report.Generate(&progress);
  EXPECT_THAT(desktop.Seen().progressCaptions,
              ElementsAre(HasSubstr("正在生成报表"), HasSubstr("正在处理第 1 页(共 2 页)"),
                          HasSubstr("正在处理第 2 页(共 2 页)")));
  EXPECT_EQ(progress.Position(), progress.Max());
}

}  // namespace
}  // namespace pq::test

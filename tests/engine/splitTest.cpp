/*
 * Splits detail rows into groups by a key field and checks the text of the printed pages: which
 * rows form a group, how totals follow groups over page breaks, and what the summary with one row
 * for each group shows. RowsOfKeys numbers the rows as delivered, so the numbers on a page reveal
 * both the grouping and the order. In the expected text a slash parts lines and a bar parts cells.
 */
#include "engine/testReport.h"
#include "support/failure.h"
#include "support/scriptedDesktop.h"

namespace pq::test {
namespace {

using pqModel::TpqTemplate;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The rows are numbered from 1 in the field 号.
table::Table RowsOfKeys(const Strings& keys) {
  TableRows rows;
  // The size is read before the row is added, so the first row gets 1.
  for (const std::string& key : keys) rows.push_back({key, std::to_string(rows.size() + 1)});
  return MakeTable({"键", "号"}, rows);
}

// Mode 1 ignores case and shows the key met first. Modes 2 to 4 group by the first characters, the
// last ones or a span, and order rows by the whole key: 7, A01, A02, B01 give the groups 7, 01,
// 02. Mode 5 keeps the delivered order and lets a blank key join the row before it. No rows still
// make one page.
TEST(Split, GroupsByEachKeyMode) {
  const struct {
    int mode, begin, end;
    Strings keys;
    Strings pages;
  } cases[] = {
      {1, 0, 0, {"b", "A", "B", "a"}, {"A / 2 / 4", "b / 1 / 3"}},
      {2, 1, 0, {"B01", "A02", "A01"}, {"A / 3 / 2", "B / 1"}},
      {2, 1, 0, {"北京", "保定", "北海"}, {"保 / 2", "北 / 3 / 1"}},
      {3, 0, 2, {"B01", "A02", "A01", "7"}, {"7 / 4", "01 / 3 / 1", "02 / 2"}},
      {4, 2, 3, {"A01x", "B02y", "C01z", "D"}, {"01 / 1 / 3", "02 / 2", " / 4"}},
      {5, 0, 0, {"B ", "", "A", " ", "B"}, {"B / 1 / 2 / 5", "A / 3 / 4"}},
      {1, 0, 0, {}, {""}},
      {5, 0, 0, {}, {""}},
  };
  for (const auto& each : cases) {
    TestReport report({{"`分单字段"}, {"#号"}}, RowsOfKeys(each.keys), [&](TpqTemplate& style) {
      SplitBy(style, "#键", each.mode);
      style.Print.FenDanBegin = each.begin;
      style.Print.FenDanEnd = each.end;
    });
    EXPECT_EQ(report.Pages(), each.pages) << "mode " << each.mode;
  }
}

TEST(Split, ReportsAMissingFieldAndAnEmptyFirstKey) {
  TestReport report({{"#号"}}, RowsOfKeys({"", "A"}));
  SplitBy(report.Template(), "无");
  EXPECT_EQ(FailureOf([&] { report.Pages(); }), "分单字段“无”不存在");
  // In mode 5 a blank key takes the group of the row before, which the first row does not have.
  SplitBy(report.Template(), "键", 5);
  EXPECT_EQ(FailureOf([&] { report.Pages(); }),
            "组织分单条件时出错：用“整个字段，但忽略空值”分单模式时第一行数据字段“键”不能是空值");
}

TEST(Split, TotalsOfAGroupAreOfItsOwnRowsHoweverPagesBreak) {
  const StyleEdit pageRules[] = {[](auto& style) { style.Print.FixLineCount = 2; },
                                 [](auto& style) { FitRowsToPage(style, 4); },
                                 [](auto& style) {
                                   style.Print.FixLineCount = 2;
                                   // Even with this option the three rows of B do not fit the
                                   // count of two and take a second page.
                                   style.Print.FenDanOnePage = true;
                                 }};
  for (const StyleEdit& rule : pageRules) {
    TestReport report({{"`分单字段", "`总页码"}, {"#号"}, {"!号", "|号", "*号"}},
                      RowsOfKeys({"B", "A", "B", "A", "B"}), rule);
    SplitBy(report.Template(), "键");
    // The footer shows the sum of the page, of the group and of the print so far. For B that is 1
    // + 3 = 4 of 9 and then 5 of 9, while the last sum runs on from A: 6, 10, 15.
    EXPECT_THAT(report.Pages(),
                ElementsAre("A|第1/3页 / 2 / 4 / 6|6|6", "B|第2/3页 / 1 / 3 / 4|9|10",
                            "B|第3/3页 / 5 / 5|9|15"));
  }
}

TEST(Split, SummaryHasOneRowForEachGroup) {
  const ScriptedDesktop desktop;
  const table::Table rows = MakeTable({"客户",
                                       "品名",
                                       {"金额", table::FieldType::kString, 3},
                                       {"数量", table::FieldType::kInteger}},
                                      {{"1001", "甲", "1.5", "2"},
                                       {"1001", "乙", "", "-2"},
                                       {"1002", "丙"},
                                       {"1001", "丁", "999", "0"}});
  TestReport report({{"#客户", "#品名", "#金额", "#数量"}, {"^金额"}}, rows,
                    [](TpqTemplate& style) {
                      SplitBy(style, "客户");
                      style.Print.SetSplitAndCount(true);
                      style.Print.Expressions = {{"倍"_t, "数量*2"_t, 3}};
                    });
  // The sum 1.5 + 999 = 1000.5 must survive although the field holds strings of width 3.
  // Quantities that cancel out show 0, but a group without values stays blank.
  EXPECT_THAT(report.Pages(), ElementsAre("1001||1000.5|0 / 1002||| / 1000.5"));
  EXPECT_THAT(desktop.Messages(), ElementsAre(HasSubstr("分单汇总打印不支持计算字段")));
}

TEST(Split, NextPreparationBeginsWithTheDeliveredRows) {
  for (const int mode : {1, 5}) {
    TestReport report({{"#号"}}, RowsOfKeys({"B", "B", "A"}), [&](TpqTemplate& style) {
      SplitBy(style, "键", mode);
      style.Print.SetSplitAndCount(true);
    });
    const Strings summary = report.Pages();
    report.ResetState();
    EXPECT_EQ(report.Pages(), summary);

    // The summary option stays set, yet without a split all three rows must return, in the order
    // delivered and not in that of the groups.
    report.Template().Print.FenDan = 0;
    report.ResetState();
    EXPECT_THAT(report.Pages(), ElementsAre("1 / 2 / 3"));

    SplitBy(report.Template(), "键", mode);
    report.OpenData();
    report.SetDetailData(Packet(RowsOfKeys({"C"})));
    EXPECT_THAT(report.Pages(), ElementsAre("1"));
  }
}

}  // namespace
}  // namespace pq::test

/*
 * Checks how a template divides its lines into header, detail, footer and back cover, and how a
 * cell is split into one cell for each element of an array. Cell texts such as "#a" and the Kind
 * of a line decide the band. The helper Bands turns the division into a short string, and refusals
 * are compared by their full message.
 */
#include <gmock/gmock.h>

#include "support/failure.h"
#include "support/scriptedDesktop.h"
#include "support/styles.h"

namespace pq::pqModel {
namespace {

using test::CellTexts;
using test::FailureOf;
using test::MakeStyle;
using testing::ElementsAre;

// The row indexes of the four bands, as in "01|2|3|4".
std::string Bands(TpqTemplate& style) {
  style.SplitBands();
  std::string rows;
  for (const TpqLineList* band : {&style.HeaderLines(), &style.DetailLines(), &style.FooterLines(),
                                  &style.BackCoverLines()}) {
    for (const TpqLine* line : *band) rows += std::to_string(line->RowIndex());
    rows += '|';
  }
  rows.pop_back();
  return rows;
}

Variant Numbers(int count) {
  Variant::Array array;
  for (int number = 1; number <= count; ++number) array.items.emplace_back(number);
  return array;
}

TEST(Bands, FollowFromDataCellsAndKinds) {
  EXPECT_EQ(Bands(*MakeStyle({{"题"}, {"@号"}})), "01|||");
  // The detail band runs from the first line with a "#" cell to the last one, and so takes in the
  // plain line between them.
  EXPECT_EQ(Bands(*MakeStyle({{"题"}, {"#a"}, {"间"}, {"x", "#b"}, {"^a"}})), "0|123|4|");

  const auto style = MakeStyle({{"题"}, {"@号"}, {"#a"}, {""}, {"封底"}});
  style->LastLine().Kind = TpqLineKind::kBackCover;
  EXPECT_EQ(Bands(*style), "01|2|3|4");
  EXPECT_FALSE(style->DetailHasMergedCells());
  style->MergeCellRange(2, 0, 3, 0);
  EXPECT_EQ(Bands(*style), "01|23||4");
  EXPECT_TRUE(style->DetailHasMergedCells());
}

TEST(Bands, ForgetTheLinesThatLeave) {
  const auto style = MakeStyle({{"题"}, {"头"}, {"#a"}});
  style->DeleteLine(1);
  EXPECT_EQ(style->GetLastHeaderLineIntf(), style->GetLine(0).Intf());
  style->ClearLines();
  EXPECT_EQ(FailureOf([&] { style->GetLastHeaderLineIntf(); }), "报表模板中没有表头");
  EXPECT_THROW(style->GetFirstDetailLineIntf(), Exception);
}

TEST(BackCover, InTheWrongPlaceIsReportedAndSavedAllTheSame) {
  test::ScriptedDesktop desktop;
  for (const int row : {0, 1, 2, 3}) {
    const auto style = MakeStyle({{"题"}, {"#a"}, {"尾"}, {"末"}});
    style->GetLine(row).Kind = TpqLineKind::kBackCover;
    EXPECT_FALSE(style->SaveToStream().empty());
  }
  // Rows 1 and 2 give one message each, with lines counted from 1. Saving goes through in each
  // case.
  EXPECT_THAT(desktop.Messages(), ElementsAre("第“2”行是封底，不能使用表体数据",
                                              "封底必须在最后，第“3”行是封底，但第“4”行不是"));
}

TEST(ExpandCell, DividesTheCellOfItsBand) {
  const auto style = MakeStyle({{"size", "注"}, {"#a", "Size", "注"}});
  style->GetCellAt(1, 1).SetNumberFormat(2);
  style->ExpandDetailCell("SIZE"_t, Numbers(3));
  // No footer cell has this text, so the call changes nothing.
  style->ExpandFooterCell("size"_t, Numbers(3));
  style->Layout();

  EXPECT_EQ(test::TextsOf(*style), (CellTexts{{"size", "注"}, {"#a", "1", "2", "3", "注"}}));
  // A width of 100 splits into 33, 33 and 34, the last cell taking the remainder. The second part
  // therefore spans 176 + 33 = 209 to 242.
  EXPECT_EQ(style->GetCellAt(1, 2).CellRect(), (Rect{209, 92, 242, 108}));
  EXPECT_EQ(style->GetCellAt(1, 3).Width(), 34);
  EXPECT_EQ(style->GetCellAt(1, 3).NumberFormat(), 2);
}

TEST(ExpandCell, RefusesWithoutAChange) {
  const auto style = MakeStyle({{"码", "并"}, {"", ""}});
  style->MergeCellRange(0, 1, 1, 1);
  const Bytes before = style->SaveToStream();
  const auto refusal = [&](const Text& text, const Variant& values) {
    return FailureOf([&] { style->ExpandHeaderCell(text, values); });
  };
  EXPECT_EQ(refusal("码"_t, Numbers(0)), "展开页眉单元格“码”失败，传入数组元素个数 0 不对");
  EXPECT_EQ(refusal("码"_t, Numbers(65536)), "展开页眉单元格“码”失败，传入数组元素个数 65536 不对");
  // 100 / 11 leaves 9 for a cell, below the minimum of 10.
  EXPECT_EQ(refusal("码"_t, Numbers(11)),
            "展开页眉单元格“码”失败，单元格宽度太小，请先调整（展开后单元格最小宽度 10）");
  EXPECT_EQ(refusal("并"_t, Numbers(2)), "展开页眉单元格“并”失败，不支持有子单元格的单元格");
  EXPECT_EQ(refusal("码"_t, 7), "展开页眉单元格“码”失败，传入的值不是数组");
  // The saved bytes show that a refusal leaves no half-expanded line behind.
  EXPECT_EQ(style->SaveToStream(), before);
}

}  // namespace
}  // namespace pq::pqModel

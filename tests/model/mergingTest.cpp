/*
 * Checks how TpqTemplate merges cells, adds and deletes lines, and spreads the height a text needs
 * over the lines of an area. Most cases compare the whole table through TextsOf: a cell joined
 * sideways disappears from its line, while one joined downwards stays as an empty text and has the
 * host as its Master. MergeCellRange counts columns as in the unmerged table, but At counts the
 * cells now in the line, so the two numbers can differ after a merge.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "support/styles.h"

namespace pq::pqModel {
namespace {

using test::CellTexts;
using test::TextsOf;

const CellTexts kGrid = {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}};

class Merging : public testing::Test {
 protected:
  Merging() { test::AddLines(style_, kGrid); }

  TpqCell* At(int row, int column) { return &style_.GetCellAt(row, column); }

  TpqTemplate style_;
};

TEST_F(Merging, JoinsWidthsAndTextsAndKeepsTheHostsColumnNumbers) {
  ASSERT_TRUE(style_.MergeCellRange(0, 0, 0, 1));
  ASSERT_TRUE(style_.MergeCellRange(0, 2, 1, 2));

  EXPECT_EQ(TextsOf(style_), (CellTexts{{"ab", "cf"}, {"d", "e", ""}, {"g", "h", "i"}}));
  EXPECT_EQ(At(0, 0)->Width(), 200);
  EXPECT_EQ(At(0, 1)->CellRect(), (Rect{276, 76, 376, 108}));
  EXPECT_EQ(style_.CellAtPoint({300, 100}), At(0, 1));

  style_.MergeCellRange(2, 0, 2, 1);
  // Clearing the map makes the present cells the new count. Columns 0 and 1 are then "gh" and "i",
  // so repeating the same call gives "ghi".
  style_.ClearMergeMap();
  style_.MergeCellRange(2, 0, 2, 1);
  EXPECT_EQ(At(2, 0)->GetText(), "ghi"_t);
}

TEST(MergingByHosts, CountsColumnsAsTheyWereBeforeAnyMerge) {
  using Range = std::array<int, 4>;
  // In the fourth case column 2 lies inside "BC" and column 3 inside "DE", so the range takes both
  // areas whole.
  const struct {
    std::vector<Range> merges;
    CellTexts texts;
  } cases[] = {
      {{{0, 3, 0, 4}, {0, 1, 0, 2}}, {{"A", "BC", "DE"}, {"a", "b", "c", "d", "e"}}},
      {{{0, 1, 0, 2}, {0, 3, 0, 4}}, {{"A", "BC", "DE"}, {"a", "b", "c", "d", "e"}}},
      {{{0, 2, 0, 3}, {0, 0, 0, 1}, {0, 4, 1, 4}}, {{"AB", "CD", "Ee"}, {"a", "b", "c", "d", ""}}},
      {{{0, 1, 0, 2}, {0, 3, 0, 4}, {0, 2, 0, 3}}, {{"A", "BCDE"}, {"a", "b", "c", "d", "e"}}},
      {{{1, 0, 1, 1}, {0, 0, 1, 1}}, {{"ABab", "C", "D", "E"}, {"", "c", "d", "e"}}},
  };
  for (const auto& [merges, texts] : cases) {
    TpqTemplate style;
    test::AddLines(style, {{"A", "B", "C", "D", "E"}, {"a", "b", "c", "d", "e"}});
    for (const auto& [firstLine, firstColumn, lastLine, lastColumn] : merges) {
      EXPECT_TRUE(style.MergeCellRange(firstLine, firstColumn, lastLine, lastColumn));
    }
    EXPECT_EQ(TextsOf(style), texts);
  }
}

TEST(MergingByHosts, AnswersFalseForWhatIsNoRectangle) {
  TpqTemplate style;
  test::AddLines(style, kGrid);
  ASSERT_TRUE(style.MergeCellRange(0, 0, 1, 0));
  const CellTexts merged = TextsOf(style);
  EXPECT_FALSE(style.MergeCellRange(1, 0, 1, 1));
  EXPECT_FALSE(style.MergeCellRange(0, 0, 0, 1));
  // With "g" 150 wide, "h" spans 150 to 250 from the table's left edge and "e" above it 100 to
  // 200, so the two form no rectangle.
  style.GetCellAt(2, 0).SetWidth(150);
  EXPECT_FALSE(style.MergeCellRange(1, 1, 2, 1));
  EXPECT_EQ(TextsOf(style), merged);
}

TEST_F(Merging, RefusesWhatIsNoRectangle) {
  const TpqCellList selections[] = {
      {At(0, 0)}, {At(0, 0), At(0, 1), At(1, 0)}, {At(0, 0), At(0, 2)}, {At(0, 0), At(2, 0)}};
  for (const TpqCellList& cells : selections) EXPECT_EQ(style_.MergeCellList(cells), nullptr);
  EXPECT_FALSE(style_.MergeCellRange(1, 1, 1, 1));
  EXPECT_FALSE(style_.MergeCellRange(1, 0, 0, 1));
  // A line past the end answers false, while a column past the end throws.
  EXPECT_FALSE(style_.MergeCellRange(0, 0, 3, 0));
  EXPECT_THROW(style_.MergeCellRange(0, 0, 0, INT_MAX), EListError);
  EXPECT_EQ(TextsOf(style_), kGrid);
}

TEST_F(Merging, AreasJoinWhole) {
  style_.MergeCellRange(0, 0, 1, 0);
  style_.MergeCellRange(1, 0, 2, 0);
  style_.MergeCellRange(0, 1, 2, 1);
  ASSERT_EQ(style_.MergeCellList({At(0, 1), At(0, 0)}), At(0, 0));

  EXPECT_EQ(TextsOf(style_), (CellTexts{{"adgbeh", "c"}, {"", "f"}, {"", "i"}}));
  EXPECT_EQ(At(0, 0)->Children(), (TpqCellList{At(1, 0), At(2, 0)}));
  EXPECT_EQ(At(2, 0)->Master(), At(0, 0));
  EXPECT_EQ(At(2, 0)->Width(), 200);
}

TEST_F(Merging, TheLowestLineTakesWhatTheTextNeeds) {
  style_.MergeCellRange(0, 0, 2, 0);
  At(0, 0)->SetText("1\r\n2\r\n3\r\n4\r\n5"_t);
  // Five lines of text need a height of 64: the upper two lines keep 16 each and the lowest gets
  // 32. The second pass shows that another layout adds nothing.
  for (int pass = 0; pass < 2; ++pass) {
    style_.Layout();
    EXPECT_EQ(style_.GetLine(1).GetHeight(), 16);
    EXPECT_EQ(style_.GetLine(2).GetHeight(), 32);
  }

  // A copy of a covered line belongs to the area and relieves the lowest.
  style_.InsertLineCopy(style_.GetLine(2));
  style_.Layout();
  EXPECT_EQ(At(0, 0)->Children(), (TpqCellList{At(1, 0), At(2, 0), At(3, 0)}));
  EXPECT_EQ(At(0, 0)->CellRect().Height(), 64);
  style_.AppendLine();
  EXPECT_EQ(At(4, 0)->Master(), At(0, 0));
}

TEST_F(Merging, ACellThatGoesLeavesItsArea) {
  style_.MergeCellRange(0, 0, 1, 0);
  style_.MergeCellRange(1, 1, 2, 1);
  At(0, 0)->SetText("1\r\n2\r\n3"_t);
  // This takes away the only child of the first area and the host of the second, so both areas
  // end.
  style_.DeleteLine(1);
  style_.Layout();

  EXPECT_FALSE(At(0, 0)->HasChildren());
  EXPECT_FALSE(At(1, 1)->HasMaster());
  EXPECT_EQ(style_.GetLine(0).GetHeight(), 40);

  // The temporary cell dies at the end of this statement and must take itself out of the host's
  // children, or a dangling pointer would stay there.
  At(0, 2)->MergeCell(std::make_unique<TpqCell>().get());
  EXPECT_FALSE(At(0, 2)->HasChildren());
}

}  // namespace
}  // namespace pq::pqModel

/*
 * Runs the edits of the report designer on small tables and checks texts, widths and merge links
 * afterwards. The GridEdits tests work on a fixed table of three by three cells, addressed through
 * At() and measured through Widths(). Edits change cells but positions follow only from Layout(),
 * which is why Merge and DragRightEdge call it before returning. A last test applies random edits
 * and requires after each one that the links are sound and that the table survives saving and
 * loading.
 */
#include <gmock/gmock.h>

#include <random>

#include "model/edits/borderDrag.h"
#include "model/edits/cellClipboard.h"
#include "model/edits/cellEdits.h"
#include "model/edits/lineEdits.h"
#include "support/styles.h"

namespace pq::pqGridEdits {
namespace {

using test::CellTexts;
using test::TextsOf;
using testing::ElementsAre;

// Three lines of three cells, each 100 pixels wide, from x = 76.
class GridEdits : public testing::Test {
 protected:
  GridEdits() { test::AddLines(model, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}}); }

  // Looks the cell up by its present position, so after an edit the same indexes may give another
  // cell.
  TpqCell* At(int line, int column) const { return &model.GetCellAt(line, column); }

  std::vector<int> Widths(int line) const {
    std::vector<int> widths;
    for (const auto& cell : model.GetLine(line).Cells()) widths.push_back(cell->Width());
    return widths;
  }

  void Merge(Selection cells) {
    ASSERT_TRUE(MergeCells(model, cells));
    model.Layout();
  }

  // Grabs the border one pixel inside the right edge. value() throws if there is no border to
  // grab, so a wrong start cannot pass for a refused drop. The result tells whether the drop was
  // carried out.
  bool DragRightEdge(const TpqCell& cell, int by, const Selection& selection = {}) {
    const Point edge{cell.Right() - 1, cell.CellRect().top + 2};
    BorderDrag drag = BorderDrag::Begin(model, selection, edge).value();
    drag.MoveTo({cell.Right() + by, 0});
    const bool dropped = drag.Drop();
    model.Layout();
    return dropped;
  }

  pqModel::TpqTemplate model;
};

TEST_F(GridEdits, SplittingIntoRowsKeepsWhatTheOtherColumnsHold) {
  At(1, 2)->SetExpression("*2"_t);
  SplitIntoRows(model, {At(1, 1)}, 2);
  // The split puts a new line below, and "d" and "f" now reach over both lines as merged cells.
  EXPECT_EQ(TextsOf(model),
            (CellTexts{{"a", "b", "c"}, {"d", "", "f"}, {"", "e", ""}, {"g", "h", "i"}}));
  EXPECT_EQ(At(2, 2)->Master(), At(1, 2));
  EXPECT_EQ(At(1, 2)->Expression(), "*2"_t);
  // This cell already covers two lines, so dividing it by two only sets the lower cell free.
  SplitIntoRows(model, {At(1, 2)}, 2);
  EXPECT_FALSE(At(2, 2)->HasMaster());
}

TEST_F(GridEdits, SplittingIntoColumnsDividesAWholeAreaAsFarAsItsWidthAllows) {
  Merge({At(0, 0), At(1, 0)});
  EXPECT_FALSE(SplitIntoColumns({At(0, 0)}, 3).anyTooNarrow);
  // 100 pixels by three give edges at 33, 67 and 100, hence 33, 34, 33. The merged area is split
  // in both lines alike, and each part stays merged downwards.
  EXPECT_THAT(Widths(0), ElementsAre(33, 34, 33, 100, 100));
  EXPECT_EQ(Widths(1), Widths(0));
  EXPECT_EQ(At(1, 1)->Master(), At(0, 1));

  // Two halves of 7 pixels would be below the least cell width of 10.
  At(2, 0)->SetWidth(14);
  const ColumnSplit narrow = SplitIntoColumns({At(2, 0)}, 2);
  EXPECT_TRUE(narrow.anyTooNarrow);
  EXPECT_FALSE(narrow.anySplit);
}

TEST_F(GridEdits, AveragingAndFittingKeepTheTotalExact) {
  At(0, 0)->SetWidth(11);
  AverageWidth({At(0, 2), At(0, 0), At(0, 1)});
  // 11 + 100 + 100 = 211, which is 3 * 70 with 1 left for the last cell, whatever the order of the
  // selection.
  EXPECT_THAT(Widths(0), ElementsAre(70, 70, 71));
  model.AddLine();  // Without cells, and so without width.
  FitToPaper(model);
  // The line grows from 211 to the 642 pixels between the margins: 70 * 642 / 211 rounds to 213,
  // and the last cell takes what remains, 642 - 426 = 216.
  EXPECT_THAT(Widths(0), ElementsAre(213, 213, 216));
  EXPECT_THAT(Widths(1), ElementsAre(214, 214, 214));
}

TEST_F(GridEdits, AColumnBorderMovesWholeOrWhereItTouchesTheSelection) {
  // Four pixels from the edge is too far away to grab the border.
  EXPECT_FALSE(BorderDrag::Begin(model, {}, {At(0, 0)->Right() - 4, At(0, 0)->GetLineTop() + 2}));
  EXPECT_TRUE(DragRightEdge(*At(0, 0), 500));
  // The neighbour keeps its least width of 10, so of the 500 pixels only 90 are used. Without a
  // selection the border moves in all lines.
  EXPECT_THAT(Widths(2), ElementsAre(190, 10, 100));
  // The selected cell is the right-hand neighbour of this border, which is enough to limit the
  // move to its line.
  EXPECT_TRUE(DragRightEdge(*At(1, 0), -40, {At(1, 1)}));
  EXPECT_THAT(Widths(1), ElementsAre(150, 50, 100));
  EXPECT_THAT(Widths(2), ElementsAre(190, 10, 100));
}

TEST_F(GridEdits, ADragNeverTearsAMergedArea) {
  Merge({At(0, 1), At(1, 1)});
  // The selection limits the move to the first line, but the area to the right also lies in the
  // second, so the drop is refused.
  EXPECT_FALSE(DragRightEdge(*At(0, 0), 20, {At(0, 0)}));
  EXPECT_THAT(Widths(0), ElementsAre(100, 100, 100));
}

TEST_F(GridEdits, TheClipboardPastesLineByLine) {
  CellClipboard clipboard;
  clipboard.Cut({At(2, 2), At(0, 1), At(0, 0)});
  // The cut cells are sorted by line, whatever their order: "a", "b" and then "i". The first
  // target line has room for "a" only. The second gets "i", and its other cell keeps "e". No line
  // is left for the third, which keeps "g".
  clipboard.Paste({At(0, 2), At(1, 0), At(1, 1), At(2, 0)});
  EXPECT_EQ(TextsOf(model), (CellTexts{{"", "", "a"}, {"i", "e", "f"}, {"g", "h", ""}}));
}

// Collects the cells that the model owns and then looks up each pointer among them before
// following it, so a link to a deleted cell is reported instead of being read. The selection is
// checked too: an edit that deletes cells must also take them out of the selection.
void ExpectSoundLinks(const TpqModel& model, const Selection& selection) {
  Selection alive;
  for (const auto& line : model.Lines()) {
    for (const auto& cell : line->Cells()) alive.push_back(cell.get());
  }
  for (const TpqCell* cell : selection) ASSERT_TRUE(IsSelected(alive, cell));
  for (const TpqCell* cell : alive) {
    ASSERT_TRUE(!cell->HasMaster() || IsSelected(alive, cell->Master()));
    for (const TpqCell* child : cell->Children()) {
      ASSERT_TRUE(IsSelected(alive, child));
      ASSERT_EQ(child->Master(), cell);
    }
  }
}

TEST(RandomGridEdits, LeaveAStyleThatSavesAndLoadsBackEqual) {
  for (unsigned seed = 0; seed < 60; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    // Gives 0 to limit - 1. Plain remainders keep the sequence for a seed the same with each
    // standard library.
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    pqModel::TpqTemplate model;
    Selection selection;
    Point point;
    NewTable(model, 5, 5);
    // Merging is listed twice to make it more frequent, as the other edits are harder on tables
    // with merged areas.
    const std::function<void()> edits[] = {
        [&] { model.AppendLine(); },
        [&] { InsertLine(model, selection); },
        [&] { DeleteLines(model, selection); },
        [&] { AddCell(selection); },
        [&] { InsertCell(selection); },
        [&] { DeleteCells(model, selection); },
        [&] { MergeCells(model, selection); },
        [&] { MergeCells(model, selection); },
        [&] { SplitIntoRows(model, selection, 2 + below(2)); },
        [&] { SplitIntoColumns(selection, 2 + below(8)); },
        [&] { AverageWidth(selection); },
        [&] { FitToPaper(model); },
        [&] {
          for (TpqCell* cell : selection) cell->SetText("品名 规格"_t);
        },
        [&] {
          if (selection.empty()) return;
          // The height comes from the random point and may miss the cell, so there may be no
          // border to drag.
          auto drag = BorderDrag::Begin(model, {}, {selection[0]->Right() - 1, point.y});
          if (!drag) return;
          drag->MoveTo({below(800), below(300)});
          drag->Drop();
        }};
    for (int step = 0; step < 60; ++step) {
      model.Layout();
      point = {76 + below(660), 76 + below(120)};
      // The reach is 1 or 201. With 1 both offsets are 0 and the rectangle is a single point;
      // otherwise it extends up to 200 pixels to the right and 50 down.
      const int reach = 1 + below(2) * 200;
      SelectRectangle(model, point, {point.x + below(reach), point.y + below(reach) / 4},
                      selection);
      edits[below(std::size(edits))]();
      model.Layout();
      // An ASSERT in a helper leaves only the helper, so the failure has to be passed on here to
      // stop the test.
      ASSERT_NO_FATAL_FAILURE(ExpectSoundLinks(model, selection));

      pqModel::TpqTemplate loaded;
      loaded.LoadFromStream(model.SaveToStream(), pqModel::PaperUse::kKeepPaper);
      ASSERT_EQ(TextsOf(loaded), TextsOf(model));
      for (const auto& line : model.Lines()) {
        for (const auto& cell : line->Cells()) {
          // Throws if the loaded line has fewer cells.
          const TpqCell& twin = loaded.GetCellAt(line->RowIndex(), cell->Column());
          ASSERT_EQ(twin.Width(), cell->Width());
          ASSERT_EQ(twin.ChildCount(), cell->ChildCount());
        }
      }
    }
  }
}

}  // namespace
}  // namespace pq::pqGridEdits

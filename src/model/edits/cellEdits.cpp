/*
 * Changes which cells a line has and how they share its width. New cells come from
 * InsertLookalike, which takes the format of an existing cell. Splitting into rows copies the
 * whole line and stretches the other cells over the copies, while splitting into columns divides
 * the width of the cell itself. Edits that remove or merge cells also update the caller's
 * selection.
 */
#include "model/edits/cellEdits.h"

namespace pq::pqGridEdits {
namespace {

using pqModel::kMinCellWidth;

// An empty cell that looks like `pattern`, which must not be covered.
TpqCell& InsertLookalike(TpqLine& line, int column, const TpqCell& pattern) {
  TpqCell& cell = line.InsertCell(column, line.NewCell());
  cell.AssignFormat(pattern);
  cell.Remeasure();
  return cell;
}

// Stretches `cell` upwards over the new lines from `firstRow` on. Its copy there takes its place,
// so that copy needs what a copy of the format leaves out.
void StretchUp(TpqModel& model, TpqCell& cell, int firstRow) {
  if (cell.HasMaster()) return;  // Its copies have joined its area already.
  TpqCell& master = model.GetCellAt(firstRow, cell.Column());
  master.SetExpression(cell.Expression());
  master.SetCharacterExtra(cell.CharacterExtra());
  cell.SetExpression({});
  // Runs up to and including the cell's own line, so the original ends up covered by its copy in
  // the first row.
  for (int row = firstRow + 1; row <= cell.Line()->RowIndex(); ++row) {
    master.MergeCell(&model.GetCellAt(row, cell.Column()));
  }
}

void SplitLine(TpqModel& model, const TpqCell& divided, int count) {
  TpqLine& line = *divided.Line();
  // Read before the copies are inserted, since they go above the line and push it down. Row 4
  // split in three gives copies in rows 4 and 5 and leaves the original in row 6.
  const int firstRow = line.RowIndex();
  for (int i = 1; i < count; ++i) model.InsertLineCopy(line).Kind = line.Kind;
  for (const auto& cell : line.Cells()) {
    if (cell.get() != &divided) StretchUp(model, *cell, firstRow);
  }
}

// The second piece gets the pixels that do not divide evenly.
void SplitCell(TpqCell& cell, int pieces) {
  const int width = cell.Width() / pieces;
  const int remainder = cell.Width() % pieces;
  cell.SetWidth(width);
  for (TpqCell* child : cell.Children()) child->SetWidth(width);
  // Each piece goes directly behind the cell and pushes the earlier ones to the right, so the last
  // one made ends up second. A width of 100 in three pieces gives 33, 34 and 33.
  for (int made = 1; made < pieces; ++made) {
    TpqCell& piece = InsertLookalike(*cell.Line(), cell.Column() + 1, cell);
    if (made == pieces - 1) piece.SetWidth(width + remainder);
    for (const TpqCell* child : cell.Children()) {
      piece.AddChild(InsertLookalike(*child->Line(), child->Column() + 1, piece));
    }
  }
}

}  // namespace

bool AddCell(const Selection& selection) {
  if (selection.empty()) return false;
  TpqLine& line = *selection.front()->Line();
  const TpqCell* const last = line.LastUnmergedCell();
  if (last != nullptr) InsertLookalike(line, last->Column() + 1, *last);
  return last != nullptr;
}

bool InsertCell(const Selection& selection) {
  if (selection.size() != 1) return false;
  const TpqCell& cell = *selection.front();
  InsertLookalike(*cell.Line(), cell.Column(), cell);
  return true;
}

bool DeleteCells(TpqModel& model, Selection& selection) {
  if (selection.empty()) return false;
  // The caller's selection is emptied before the first removal, so it keeps no pointers to removed
  // cells. The children are likewise walked in a copy while they are being removed.
  for (TpqCell* cell : std::exchange(selection, {})) {
    for (TpqCell* child : Selection(cell->Children())) child->Line()->RemoveCell(*child);
    cell->Line()->RemoveCell(*cell);
  }
  model.DeleteEmptyLines();
  return true;
}

bool MergeCells(TpqModel& model, Selection& selection) {
  TpqCell* const master = model.MergeCellList(selection);
  // When the merge is refused, the selection stays as it was.
  if (master != nullptr) selection = {master};
  return master != nullptr;
}

bool SplitIntoRows(TpqModel& model, const Selection& selection, int count) {
  if (selection.size() != 1) return false;
  if (count <= 1) return true;
  TpqCell& cell = *selection.front();
  // For a merged area `count` has no further say: five covered rows come back as five even if two
  // were asked for.
  if (cell.HasChildren()) {
    cell.ReleaseChildren();
    cell.Remeasure();
  } else {
    SplitLine(model, cell, count);
  }
  return true;
}

ColumnSplit SplitIntoColumns(const Selection& selection, int count) {
  ColumnSplit outcome;
  for (TpqCell* cell : selection) {
    // Rounds to the nearest number, so a cell 2.5 times the minimum width may be split in three,
    // each piece then being narrower than the minimum.
    const int most = static_cast<int>(1.0 * cell->Width() / kMinCellWidth + 0.5);
    outcome.anyTooNarrow |= most < count;
    const int pieces = std::min(count, most);
    if (pieces < 2) continue;
    SplitCell(*cell, pieces);
    outcome.anySplit = true;
  }
  return outcome;
}

void AverageWidth(const Selection& selection) {
  for (const TpqLine* line : LinesOf(selection)) {
    Selection cells;
    int64_t sum = 0;
    for (const auto& cell : line->Cells()) {
      if (!IsSelected(selection, cell.get())) continue;
      cells.push_back(cell.get());
      sum += cell->Width();
    }
    const int64_t count = std::ssize(cells);
    for (TpqCell* cell : cells) {
      // The last cell takes the remainder, which keeps the total unchanged: 50, 60 and 63 become
      // 57, 57 and 59. A line without selected cells never gets to the division.
      cell->SetWidth(sum / count + (cell == cells.back() ? sum % count : 0));
    }
  }
}

}  // namespace pq::pqGridEdits

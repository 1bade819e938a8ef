// Edits that add, remove, join and divide cells. The caller lays the model out afterwards; those
// that give a bool tell whether they applied to the selection.
#pragma once

#include "model/edits/selection.h"

namespace pq::pqGridEdits {

// After the last uncovered cell of the focused cell's line.
bool AddCell(const Selection& selection);
// Before the one selected cell.
bool InsertCell(const Selection& selection);
// With all that they cover, and the lines that are left without cells.
bool DeleteCells(TpqModel& model, Selection& selection);
// Only a rectangle can be merged. Its master is then the selection.
bool MergeCells(TpqModel& model, Selection& selection);

// Divides the one selected cell into `count` stacked rows, and a merged area into its former rows.
bool SplitIntoRows(TpqModel& model, const Selection& selection, int count);

struct ColumnSplit {
  bool anySplit = false;
  bool anyTooNarrow = false;  // For as many pieces as were asked for.
};
// Divides each selected cell into `count` side by side, or as many as its width allows.
ColumnSplit SplitIntoColumns(const Selection& selection, int count);

// Within each line the selected cells share their width equally.
void AverageWidth(const Selection& selection);

}  // namespace pq::pqGridEdits

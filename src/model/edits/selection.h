// Grid edits are plain operations on a model and a selection; the windows only call them.
#pragma once

#include "model/model.h"

namespace pq::pqGridEdits {

using pqModel::TpqCell;
using pqModel::TpqLine;
using pqModel::TpqModel;

// Cells of one model, none of them covered, in the order of their selection. The first one has the
// focus. An edit that frees cells takes the selection by reference and leaves none of them in it.
using Selection = pqModel::TpqCellList;

bool IsSelected(const Selection& selection, const TpqCell* cell);
// The lines that hold the cells, each once.
pqModel::TpqLineList LinesOf(const Selection& selection);
// The cell's neighbour in its own line, covered or not; null for the last.
TpqCell* RightNeighbour(const TpqCell& cell);

// Makes the selection the cells that the rectangle between two points meets, keeping the order of
// those that it had.
void SelectRectangle(const TpqModel& model, Point anchor, Point corner, Selection& selection);

enum class Direction { kLeft, kUp, kRight, kDown };
// Where an arrow key leads from `cell`; null at the edge of the table.
TpqCell* Neighbour(const TpqCell& cell, Direction direction);

}  // namespace pq::pqGridEdits

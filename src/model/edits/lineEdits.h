// Edits of whole lines. The caller lays the model out afterwards.
#pragma once

#include "model/edits/selection.h"

namespace pq::pqGridEdits {

// Fills an empty model with an A4 table.
void NewTable(TpqModel& model, int columns, int rows);

// An empty copy of the focused cell's line above it; false without a selection.
bool InsertLine(TpqModel& model, const Selection& selection);
// Those that hold selected cells. An area that loses its first line falls apart.
void DeleteLines(TpqModel& model, Selection& selection);

void ChangeLineHeight(const Selection& selection, int delta);
void SetLineHeight(const Selection& selection, int height);
void SetLineKind(const Selection& selection, pqModel::TpqLineKind kind);
// False when the selection lies in fewer than two lines.
bool AverageHeight(const Selection& selection);

// Stretches or shrinks the cells of each line so that it reaches from margin to margin.
void FitToPaper(TpqModel& model);

}  // namespace pq::pqGridEdits

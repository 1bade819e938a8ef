/*
 * Turns a selection of cells into edits of the lines that hold them. The height, kind and delete
 * edits reduce the selection with LinesOf first, so a line with several selected cells is changed
 * once. FitToPaper and NewTable take the model alone.
 */
#include "model/edits/lineEdits.h"

#include <cmath>

namespace pq::pqGridEdits {
namespace {

void FitLine(TpqLine& line, int targetWidth) {
  const double width = line.GetWidth();
  if (width <= 0) return;
  const double excess = width - targetWidth;
  int used = 0;
  for (const auto& cell : line.Cells()) {
    // Each cell bears its part of the excess. Cells of 100 and 300 fitted to 200 have an excess of
    // 200, give up 50 and 150, and end at 50 and 150. A negative excess widens them.
    const int share = std::lrint(cell->Width() / width * excess);
    // The last cell takes what is left, so rounding cannot make the line miss the target.
    cell->SetWidth(cell->IsLastInLine() ? targetWidth - used : cell->Width() - share);
    used += cell->Width();
  }
}

}  // namespace

void NewTable(TpqModel& model, int columns, int rows) {
  model.InitTable(columns, pqModel::PageSettings().PageWidth);
  for (int row = 1; row < rows; ++row) model.AppendLine();
}

bool InsertLine(TpqModel& model, const Selection& selection) {
  if (selection.empty()) return false;
  model.InsertLineCopy(*selection.front()->Line());
  return true;
}

void DeleteLines(TpqModel& model, Selection& selection) {
  // The caller's selection is emptied before its cells are freed.
  for (TpqLine* line : LinesOf(std::exchange(selection, {}))) {
    for (const auto& cell : line->Cells()) cell->ReleaseChildren();
    model.RemoveLine(*line);
  }
}

void ChangeLineHeight(const Selection& selection, int delta) {
  for (TpqLine* line : LinesOf(selection)) line->SetHeight(line->GetHeight() + delta);
}

void SetLineHeight(const Selection& selection, int height) {
  for (TpqLine* line : LinesOf(selection)) line->SetHeight(height);
}

void SetLineKind(const Selection& selection, pqModel::TpqLineKind kind) {
  for (TpqLine* line : LinesOf(selection)) line->Kind = kind;
}

bool AverageHeight(const Selection& selection) {
  const pqModel::TpqLineList lines = LinesOf(selection);
  if (lines.size() < 2) return false;
  int64_t sum = 0;
  for (const TpqLine* line : lines) sum += line->GetHeight();
  // The division drops the remainder: heights 20 and 25 give 22.
  SetLineHeight(selection, sum / std::ssize(lines));
  return true;
}

void FitToPaper(TpqModel& model) {
  for (const auto& line : model.Lines()) FitLine(*line, model.Page.PrintableWidth());
}

}  // namespace pq::pqGridEdits

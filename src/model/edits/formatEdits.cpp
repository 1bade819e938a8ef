/*
 * Applies one setting at a time to each selected cell, and with an empty selection changes
 * nothing. Most functions leave the layout to the caller; SetWordWrap does its own because it may
 * alter a setting of the whole model.
 */
#include "model/edits/formatEdits.h"

namespace pq::pqGridEdits {

using pqModel::kSides;
using pqModel::Side;

void SetFont(const Selection& selection, const canvas::LogFont& font) {
  for (TpqCell* cell : selection) cell->SetLogFont(font);
}

void SetTextColor(const Selection& selection, Color color) {
  for (TpqCell* cell : selection) cell->SetTextColor(color);
}

void SetCellColor(const Selection& selection, Color color) {
  for (TpqCell* cell : selection) cell->SetCellColor(color);
}

void SetAlignment(const Selection& selection, pqModel::HorzAlign horz, pqModel::VertAlign vert) {
  for (TpqCell* cell : selection) {
    cell->SetHorzAlign(horz);
    cell->SetVertAlign(vert);
  }
}

void SetWordWrap(const Selection& selection, bool on) {
  if (selection.empty()) return;
  TpqModel& model = *selection.front()->GetModel();
  // Switching wrapping off leaves the model's setting alone, as other cells may still wrap.
  if (on) model.Print.WordWrap = true;
  for (TpqCell* cell : selection) cell->SetWordWrap(on);
  model.Layout(pqModel::Measure::kAllCells);  // The model's switch concerns other cells too.
}

void SetCharacterExtra(const Selection& selection, int spacing) {
  for (TpqCell* cell : selection) {
    cell->SetCharacterExtra(spacing);
    cell->Remeasure();
  }
}

void SetPadding(const Selection& selection, int top, int bottom) {
  for (TpqCell* cell : selection) {
    cell->SetTopPadding(top);
    cell->SetBottomPadding(bottom);
  }
}

bool ThinBrokenLines(BorderLines& lines) {
  bool any = false;
  for (BorderLine& line : lines) {
    // A dashed line of width 3 becomes 1, while a solid one keeps its 3. SetBorderLines writes
    // widths as given, so thinning has to come before it.
    if (line.style == pqModel::PenStyle::kSolid || line.width <= 1) continue;
    line.width = 1;
    any = true;
  }
  return any;
}

void SetBorderLines(const Selection& selection, const BorderLines& lines) {
  for (TpqCell* cell : selection) {
    for (const Side side : kSides) {
      const BorderLine& line = lines[static_cast<int>(side)];
      // The colour is read back from the cell's present border, because BorderLine carries none.
      // SetLineColors changes it separately.
      cell->SetBorder(side, {line.visible, line.style, line.width, cell->Border(side).color});
    }
  }
}

void SetLineColors(const Selection& selection, const BorderColors& colors) {
  for (TpqCell* cell : selection) {
    for (const Side side : kSides) cell->SetBorderColor(side, colors[static_cast<int>(side)]);
  }
}

void SetDiagonals(const Selection& selection, int32_t bits) {
  for (TpqCell* cell : selection) cell->SetDiagonals(bits);
}

}  // namespace pq::pqGridEdits

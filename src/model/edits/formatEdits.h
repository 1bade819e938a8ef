// Edits of how the selected cells look. The caller lays the model out afterwards.
#pragma once

#include <array>

#include "model/edits/selection.h"

namespace pq::pqGridEdits {

// A border without its colour.
struct BorderLine {
  bool visible = true;
  int width = 1;
  pqModel::PenStyle style = pqModel::PenStyle::kSolid;
};

// Both by Side.
using BorderLines = std::array<BorderLine, 4>;
using BorderColors = std::array<Color, 4>;

void SetFont(const Selection& selection, const canvas::LogFont& font);
void SetTextColor(const Selection& selection, Color color);
void SetCellColor(const Selection& selection, Color color);
void SetAlignment(const Selection& selection, pqModel::HorzAlign horz, pqModel::VertAlign vert);
// Wrapping a cell also allows it for the model, where it would otherwise have no effect.
void SetWordWrap(const Selection& selection, bool on);
void SetCharacterExtra(const Selection& selection, int spacing);
void SetPadding(const Selection& selection, int top, int bottom);

// Only a solid line can be drawn wider than one pixel. Tells whether any had to be made thinner.
bool ThinBrokenLines(BorderLines& lines);
void SetBorderLines(const Selection& selection, const BorderLines& lines);
void SetLineColors(const Selection& selection, const BorderColors& colors);
void SetDiagonals(const Selection& selection, int32_t bits);

}  // namespace pq::pqGridEdits

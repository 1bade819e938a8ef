/*
 * Answers which cells are selected, which lines hold them and which cell lies beside another.
 * SelectRectangle and Neighbour go by the cells' rectangles and so depend on a current layout,
 * while LinesOf and RightNeighbour go by the line structure.
 */
#include "model/edits/selection.h"

namespace pq::pqGridEdits {
namespace {

// Gives a point 2 units past the edge and 2 off the centre line. For a cell from (0, 0) to (100,
// 20), kRight gives (102, 8).
Point ProbeBeside(const Rect& rect, Direction direction) {
  const Point centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  const Point reach{rect.Width() / 2 + 2, rect.Height() / 2 + 2};
  switch (direction) {
    case Direction::kLeft:
      return {centre.x - reach.x, centre.y - 2};
    case Direction::kUp:
      return {centre.x - 2, centre.y - reach.y};
    case Direction::kRight:
      return {centre.x + reach.x, centre.y - 2};
    case Direction::kDown:
      break;
  }
  return {centre.x - 2, centre.y + reach.y};
}

}  // namespace

bool IsSelected(const Selection& selection, const TpqCell* cell) {
  return std::ranges::find(selection, cell) != selection.end();
}

pqModel::TpqLineList LinesOf(const Selection& selection) {
  pqModel::TpqLineList lines;
  for (const TpqCell* cell : selection) {
    if (std::ranges::find(lines, cell->Line()) == lines.end()) lines.push_back(cell->Line());
  }
  return lines;
}

TpqCell* RightNeighbour(const TpqCell& cell) {
  return cell.IsLastInLine() ? nullptr : &cell.Line()->GetCell(cell.Column() + 1);
}

void SelectRectangle(const TpqModel& model, Point anchor, Point corner, Selection& selection) {
  Rect area{std::min(anchor.x, corner.x), std::min(anchor.y, corner.y),
            std::max(anchor.x, corner.x), std::max(anchor.y, corner.y)};
  // Two equal points span nothing, so an empty side grows by one to have something to intersect.
  area.right += area.Width() == 0;
  area.bottom += area.Height() == 0;
  // Erasing first and appending later keeps the survivors' order, and with it the focus if the
  // first one survives.
  std::erase_if(selection, [&](const TpqCell* cell) { return !cell->CellRect().Intersects(area); });
  for (const auto& line : model.Lines()) {
    for (const auto& cell : line->Cells()) {
      // A covered cell stands for its master, which several covered cells may name; IsSelected
      // keeps it from entering twice.
      TpqCell* const shown = cell->HasMaster() ? cell->Master() : cell.get();
      if (cell->CellRect().Intersects(area) && !IsSelected(selection, shown)) {
        selection.push_back(shown);
      }
    }
  }
}

TpqCell* Neighbour(const TpqCell& cell, Direction direction) {
  return cell.GetModel()->CellAtPoint(ProbeBeside(cell.CellRect(), direction));
}

}  // namespace pq::pqGridEdits

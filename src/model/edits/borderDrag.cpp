/*
 * Follows a drag of one cell border from the grab to the drop. Begin looks for a border under the
 * point, and the constructor settles whether it is a row or a column border, how far it may go
 * and, for a column, which cells go with it. MoveTo then changes just the guide position within
 * those limits. The model stays as it was until Drop, which writes a line height or the widths on
 * both sides of the column border.
 */
#include "model/edits/borderDrag.h"

namespace pq::pqGridEdits {
namespace {

using pqModel::kMinCellWidth;

// Inclusive on both sides: an edge at 100 can be grabbed from 97 to 103.
constexpr int kGrip = 3;
constexpr int kMinRowHeight = 5;
constexpr int kGapToPageEdge = 10;

bool IsNear(int64_t position, int64_t edge) { return std::abs(position - edge) <= kGrip; }

bool BorderTouches(const Selection& selection, const TpqCell& cell) {
  return IsSelected(selection, &cell) || IsSelected(selection, RightNeighbour(cell));
}

// Whether the border would move along a part of a merged area on its right, and not all of it.
bool TearsArea(const Selection& column) {
  // CollectColumn gathers from the top line down, so the front cell is the topmost. If its
  // neighbour is covered, that area begins further up. The column must not be empty here.
  const TpqCell* const firstNeighbour = RightNeighbour(*column.front());
  if (firstNeighbour != nullptr && firstNeighbour->HasMaster()) return true;
  int bottom = 0;
  for (const TpqCell* cell : column) bottom = std::max(bottom, cell->CellRect().bottom);
  return std::ranges::any_of(column, [&](const TpqCell* cell) {
    const TpqCell* const neighbour = RightNeighbour(*cell);
    return neighbour != nullptr && neighbour->CellRect().bottom > bottom;
  });
}

}  // namespace

bool IsAtRightEdge(const TpqCell& cell, Point point) {
  return IsNear(point.x, cell.CellRect().right);
}

bool IsAtBottomEdge(const TpqCell& cell, Point point) {
  return IsNear(point.y, cell.CellRect().bottom);
}

std::optional<BorderDrag> BorderDrag::Begin(const TpqModel& model, const Selection& selection,
                                            Point point) {
  TpqCell* const cell = model.CellAtPoint(point);
  if (cell == nullptr || !(IsAtRightEdge(*cell, point) || IsAtBottomEdge(*cell, point))) {
    return std::nullopt;
  }
  return BorderDrag(*cell, selection, point);
}

BorderDrag::BorderDrag(TpqCell& cell, const Selection& selection, Point point)
    : cell_(&cell), isRow_(IsAtBottomEdge(cell, point)) {
  const pqModel::PageSettings& page = cell.GetModel()->Page;
  highest_ = (isRow_ ? page.PageHeight : page.PageWidth) - kGapToPageEdge;
  if (isRow_) {
    lowest_ = cell.GetLineTop() + kMinRowHeight;
  } else {
    // The grabbed cell limits the drag even when CollectColumn leaves it out of the column.
    NarrowLimitsTo(cell);
    CollectColumn(selection);
  }
  MoveTo(point);
}

void BorderDrag::CollectColumn(const Selection& selection) {
  const TpqCell* const neighbour = RightNeighbour(*cell_);
  const bool selectedPartOnly =
      BorderTouches(selection, *cell_) ||
      (neighbour != nullptr && IsSelected(selection, neighbour->Master()));
  for (const auto& line : cell_->GetModel()->Lines()) {
    for (const auto& cell : line->Cells()) {
      // Right edges must coincide exactly; a cell that ends one pixel beside the border stays put.
      if (cell->Right() != cell_->Right()) continue;
      if (selectedPartOnly && !BorderTouches(selection, *cell)) continue;
      column_.push_back(cell.get());
    }
  }
  // Walks a copy, because the loop appends to column_ and could invalidate its iterators.
  for (const TpqCell* cell : Selection(column_)) {
    for (TpqCell* child : cell->Children()) {
      if (!IsSelected(column_, child)) column_.push_back(child);
    }
  }
  for (const TpqCell* cell : column_) NarrowLimitsTo(*cell);
}

void BorderDrag::NarrowLimitsTo(const TpqCell& cell) {
  lowest_ = std::max(lowest_, cell.Left() + kMinCellWidth);
  if (const TpqCell* neighbour = RightNeighbour(cell)) {
    highest_ = std::min(highest_, neighbour->Right() - kMinCellWidth);
  }
}

void BorderDrag::MoveTo(Point point) {
  // The upper limit is applied last, so it wins if the two limits cross, a case that std::clamp
  // does not allow.
  position_ = std::min(std::max(isRow_ ? point.y : point.x, lowest_), highest_);
}

bool BorderDrag::Drop() const {
  if (!isRow_) return DropColumn();
  DropRow();
  return true;
}

void BorderDrag::DropRow() const {
  // A cell that covers several lines changes the height of the lowest one alone. With that line's
  // top at 160, a drop at 200 makes it 40 high; a drop at 130, above its top, makes it 0.
  TpqCell* last = cell_;
  for (TpqCell* child : cell_->Children()) {
    if (child->GetLineTop() > last->GetLineTop()) last = child;
  }
  last->Remeasure();
  last->Line()->SetHeight(std::max(position_ - last->GetLineTop(), 0));
}

bool BorderDrag::DropColumn() const {
  // The test for an empty column comes first because TearsArea reads its front cell.
  if (column_.empty() || TearsArea(column_)) return false;
  for (TpqCell* cell : column_) {
    // Needed for the neighbour, which gives up what the cell gains. If the cell grows from 100 to
    // 120, a neighbour 80 wide shrinks to 60, and its right edge stays in place.
    const int formerWidth = cell->Width();
    cell->SetWidth(position_ - cell->Left());
    if (TpqCell* neighbour = RightNeighbour(*cell)) {
      neighbour->SetLeft(cell->Right());
      neighbour->SetWidth(neighbour->Width() - (cell->Width() - formerWidth));
    }
  }
  return true;
}

}  // namespace pq::pqGridEdits

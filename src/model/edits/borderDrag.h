// Moving the border under a row or behind a column with the mouse.
#pragma once

#include <optional>

#include "model/edits/selection.h"

namespace pq::pqGridEdits {

// Whether `point` is close enough to that edge of the cell to take hold of it.
bool IsAtRightEdge(const TpqCell& cell, Point point);
bool IsAtBottomEdge(const TpqCell& cell, Point point);

// Points into the model, so it must be dropped or forgotten before the model changes otherwise.
class BorderDrag {
 public:
  // Nothing unless a border lies under `point`; in a corner the row's. A column border that touches
  // the selection moves only where it does.
  static std::optional<BorderDrag> Begin(const TpqModel& model, const Selection& selection,
                                         Point point);

  bool IsRow() const { return isRow_; }
  // The y of a row's guide, the x of a column's.
  int Position() const { return position_; }
  // As far as the cells on both sides allow.
  void MoveTo(Point point);
  // False, changing nothing, when that would tear a merged area. The caller lays out afterwards.
  bool Drop() const;

 private:
  BorderDrag(TpqCell& cell, const Selection& selection, Point point);

  void CollectColumn(const Selection& selection);
  void NarrowLimitsTo(const TpqCell& cell);
  void DropRow() const;
  bool DropColumn() const;

  TpqCell* cell_;
  bool isRow_;
  int position_ = 0;
  int lowest_ = 0;
  int highest_ = 0;
  Selection column_;  // The cells whose right edge moves.
};

}  // namespace pq::pqGridEdits

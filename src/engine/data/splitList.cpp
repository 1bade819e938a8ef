/*
 * Keeps the groups of a split bill with running row totals, so that a group's rows can be located
 * without adding up those before it.
 */
#include "engine/data/splitList.h"

#include "platform/core/exception.h"

namespace pq::pqEngine {

void TpqFenDanList::Add(TpqFenDanItem item) {
  // One entry longer than items_: groups of 3 and 2 rows give 0, 3, 5. RowsBefore(Count()) is
  // therefore valid and returns the total.
  rowsBefore_.push_back(rowsBefore_.back() + item.RowCount);
  items_.push_back(std::move(item));
}

const TpqFenDanItem& TpqFenDanList::Items(int index) const {
  return items_[CheckedIndex(index, items_.size())];
}

int TpqFenDanList::IndexOfItem(const TpqFenDanItem& item) const {
  const auto found = std::ranges::find(items_, item);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

int TpqFenDanList::RowsBefore(int index) const {
  return rowsBefore_[CheckedIndex(index, rowsBefore_.size())];
}

const TpqFenDanItem* TpqFenDanList::FindByKey(const Text& key) const {
  const auto found = std::ranges::find(items_, key, &TpqFenDanItem::Key);
  return found == items_.end() ? nullptr : &*found;
}

}  // namespace pq::pqEngine

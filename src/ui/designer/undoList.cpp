#include "ui/designer/undoList.h"

#include "platform/core/exception.h"

namespace pq::fuDesign {

void UndoList::Clear() {
  states_.clear();
  position_ = 0;
}

void UndoList::Push(Bytes state) {
  if (CanRedo())
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(position_) + 1, states_.end());
  if (states_.size() == kCapacity) states_.pop_front();
  states_.push_back(std::move(state));
  position_ = states_.size() - 1;
}

void UndoList::KeepOnlyCurrent() {
  if (IsEmpty()) return;
  states_ = {states_[position_]};
  position_ = 0;
}

const Bytes& UndoList::Undo() {
  Assert(CanUndo());
  return states_[--position_];
}

const Bytes& UndoList::Redo() {
  Assert(CanRedo());
  return states_[++position_];
}

}  // namespace pq::fuDesign

#pragma once

#include <deque>

#include "platform/text/text.h"

namespace pq::fuDesign {

// The recent states of a style, oldest first. A new state replaces those that were undone, so that
// each undo takes back exactly the last edit that is not undone yet.
class UndoList {
 public:
  static constexpr size_t kCapacity = 21;

  void Clear();
  // It becomes the current state, after the current one; the oldest makes room if need be.
  void Push(Bytes state);
  // Forgets all but the current state.
  void KeepOnlyCurrent();

  bool IsEmpty() const { return states_.empty(); }
  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ + 1 < states_.size(); }
  // Each gives the state that is current afterwards, and must be possible.
  const Bytes& Undo();
  const Bytes& Redo();

 private:
  std::deque<Bytes> states_;
  size_t position_ = 0;
};

}  // namespace pq::fuDesign

#pragma once

#include <deque>

#include "platform/text/text.h"

namespace pq::fuDesign {

// The recent states of a style, oldest first. A new state does not displace those that were undone:
// it goes behind them, so that undo passes through them again.
class UndoList {
 public:
  static constexpr size_t kCapacity = 21;

  void Clear();
  // It becomes the current state; the oldest makes room if need be.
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

#pragma once

#include "model/edits/selection.h"

namespace pq::pqGridEdits {

// The texts and pictures of cells, line by line. It holds copies, so it outlives any page or style.
// Without a selection each operation does nothing.
class CellClipboard {
 public:
  void Copy(const Selection& selection);
  // Also empties the texts; the pictures stay.
  void Cut(const Selection& selection);
  // Each selected line takes one saved line, from the left, as far as both go.
  void Paste(const Selection& selection) const;

  int LineCount() const { return static_cast<int>(lines_.size()); }
  void Clear() { lines_.clear(); }

 private:
  struct TSavedCell {
    Text text;
    Text picture;
  };

  std::vector<std::vector<TSavedCell>> lines_;
};

}  // namespace pq::pqGridEdits

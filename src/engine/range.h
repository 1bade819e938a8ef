#pragma once

namespace pq::pqEngine {

// Consecutive rows or lines, counted from 0. `end` lies outside.
struct Range {
  int first = 0;
  int end = 0;

  int Count() const { return end - first; }
  bool IsEmpty() const { return end <= first; }

  friend bool operator==(const Range&, const Range&) = default;
};

}  // namespace pq::pqEngine

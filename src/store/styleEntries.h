// The entries of TpqTemplateStore::GetStyleList, such as "2:针式三联". A style's place in that list
// is its index only as long as no number was skipped.
#pragma once

#include "platform/text/numbers.h"

namespace pq::pqStore {

// -1 for a text that is no entry.
inline int StyleIndexOfEntry(const Text& entry) {
  return std::max(ParseInt(entry.Before(':')).value_or(0), 0) - 1;
}

// Empty when there is no such style.
inline Text EntryOfStyle(const TextList& entries, int styleIndex) {
  const auto found = std::ranges::find(entries, styleIndex, StyleIndexOfEntry);
  return found == entries.end() ? Text() : *found;
}

}  // namespace pq::pqStore

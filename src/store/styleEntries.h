// The entries of TpqTemplateStore::GetStyleList, such as "2:针式三联": a style's index plus one, a
// colon and its description. A style's place in that list is its index only as long as no number
// was skipped. A description may hold colons of its own ("时间 12:00"), so only a number that is
// known to be an entry's is ever taken off.
#pragma once

#include "platform/text/format.h"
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

inline Text EntryPrefix(int styleIndex) { return Format("%d:"_t, int64_t{styleIndex} + 1); }

inline Text MakeEntry(int styleIndex, const Text& description) {
  return EntryPrefix(styleIndex) + description;
}

// What a caller passed for a style's name, which is either its description or its entry.
inline Text DescriptionOf(const Text& styleName, int styleIndex) {
  const Text prefix = EntryPrefix(styleIndex);
  return styleName.StartsWith(prefix) ? styleName.Mid(prefix.Size()) : styleName;
}

// Whether the text begins as an entry does, with digits and a colon.
inline bool LooksLikeEntry(const Text& text) {
  const std::string& bytes = text.Gbk();  // No second byte of a character is a digit.
  const size_t end = bytes.find_first_not_of("0123456789");
  return end > 0 && end != std::string::npos && bytes[end] == ':';
}

}  // namespace pq::pqStore

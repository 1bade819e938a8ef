/*
 * Converts sort fields between their text form and a list of keys, in the same order.
 */
#include "engine/data/sortText.h"

namespace pq::pqEngine {

std::vector<SortKey> ParseSortText(const Text& text) {
  std::vector<SortKey> keys;
  for (const Text& item : text.Split(';')) {
    // Skips the empty piece that a trailing semicolon leaves.
    if (item.IsEmpty()) continue;
    const bool hasOrder = item.Contains('<') && item.Contains('>');
    // "金额<降序>" gives 金额, descending; any other mark, or none, means ascending.
    keys.push_back({item.Before('<'), hasOrder && item.After('<').Before('>') == "降序"_t});
  }
  return keys;
}

Text BuildSortText(const std::vector<SortKey>& keys) {
  TextList items;
  for (const SortKey& key : keys) {
    items.push_back(key.fieldName + (key.descending ? "<降序>"_t : "<升序>"_t));
  }
  return Join(items, ";"_t);
}

}  // namespace pq::pqEngine

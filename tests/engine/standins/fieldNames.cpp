// Stands in for the field-list library. Whatever the packet, it answers with the names in
// STANDIN_FIELD_NAMES: GBK, each followed by a comma.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "pq/variant.h"

extern "C" __attribute__((visibility("default"))) pqVariant GetDataFieldArray(pqVariant) {
  static std::vector<pqVariant> names;
  names.clear();
  const char* const list = std::getenv("STANDIN_FIELD_NAMES");
  for (std::string_view rest = list ? list : ""; !rest.empty();) {
    const auto size = static_cast<uint32_t>(rest.find(','));
    names.push_back({.type = pqvBytes, .count = size, .value = {.bytes = rest.data()}});
    rest.remove_prefix(size + 1);
  }
  return {.type = pqvArray,
          .count = static_cast<uint32_t>(names.size()),
          .value = {.items = names.data()}};
}

#pragma once

#include <optional>

#include "store/pqStore.h"

namespace pq::fuSave {

struct SaveTarget {
  Text templateName;  // With the style's number, as in "Sales03.QVK".
  int styleIndex = 0;
  Text description;
};

// Asks as which style of the template to save, proposing the one after `styleIndex`. Saves nothing.
std::optional<SaveTarget> Execute(pqStore::TpqTemplateStore& store, const Text& templateName,
                                  int styleIndex);

}  // namespace pq::fuSave

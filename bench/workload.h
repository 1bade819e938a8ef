// The ledger as Pressel gets it: a JSON document, and a style in several variants.
#pragma once

#include <span>
#include <string_view>

#include "model/pqModel.h"

namespace pq::ledger {

struct StyleVariant {
  std::string_view name;  // Also that of its template.
  void (*change)(pqModel::TpqTemplate& plainStyle);
};

// The first is "plain", which the floor draws too.
std::span<const StyleVariant> StyleVariants();

// Stores each as a template in the installation that the running program lies in.
void StoreStyles();

Text Document(std::string_view variant, int rowCount);

}  // namespace pq::ledger

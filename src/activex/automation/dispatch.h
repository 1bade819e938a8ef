// Calls by name and number, as an interface's entry in the type library describes them.
#pragma once

#include <optional>
#include <span>

#include "platform/variant/variant.h"
#include "pq/automation.h"

namespace pq::automation {

// Ignores case.
std::optional<int32_t> FindDispId(const TypeInfo& type, const Text& name);

struct Outcome {
  Status status = kOk;
  Variant result;
  Text error;
};

// `target` must be the interface that `type` describes.
Outcome Dispatch(IDispatch& target, const TypeInfo& type, int32_t dispId, uint16_t kinds,
                 std::span<const pqVariant> arguments);

}  // namespace pq::automation

// What the custom fields of a style must be like.
#pragma once

#include <optional>
#include <span>

#include "model/settings.h"

namespace pq::fuDefineExpression {

struct Refusal {
  enum class Kind {
    kName,  // The user is to correct the name.
    kSyntax,
    kOther,
  };

  Kind kind;
  Text message;
};

// The first thing that is wrong with `field`, whose name is trimmed already and whose DataType is 0
// while none is chosen. `dataFields` are the host's detail fields and `others` the custom fields
// that it must differ from.
std::optional<Refusal> ValidateField(const pqModel::TExpressInfo& field, const TextList& dataFields,
                                     std::span<const pqModel::TExpressInfo> others);

}  // namespace pq::fuDefineExpression

// The expression of a cell: "*1.13" continues the cell's value, "=数量*单价" takes its place.
#pragma once

#include <functional>
#include <variant>

#include "engine/cells/band.h"

namespace pq::pqEngine {

// The value text of the field of that name; nothing when there is none.
using FieldLookup = std::function<std::optional<Text>(const Text& name)>;

// A text is final; a number is still to be formatted.
using ExpressionResult = std::variant<Text, double>;

// Applies the expression of `cell`, one of `line`, to the cell's last value. An expression that
// holds a quote works on texts, any other on numbers.
ExpressionResult ApplyExpression(const BandLine& line, const BandCell& cell,
                                 const FieldLookup& lookUp);

}  // namespace pq::pqEngine

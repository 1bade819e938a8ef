/*
 * Converts a lent script argument to an integer, byte or boolean by copying it into a Variant,
 * reading that as a double and, for the integers, rounding and range-checking it.
 */
#include "activex/automation/binding.h"

#include <cmath>
#include <limits>

#include "platform/text/numbers.h"

namespace pq::automation {
namespace {

double NumberOf(const Variant& value) {
  if (const auto* integer = value.As<int64_t>()) return static_cast<double>(*integer);
  if (const auto* real = value.As<double>()) return *real;
  if (const auto* boolean = value.As<bool>()) return *boolean ? -1 : 0;
  return value.IsEmptyOrNull() ? 0 : ToFloat(value.ToText());
}

template <class Integer>
Integer Narrowed(const Variant& value) {
  // Skips the range check, which would refuse -1 for a byte: true becomes 255 there, all bits set.
  if (const auto* boolean = value.As<bool>()) return static_cast<Integer>(*boolean ? -1 : 0);
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const double number = std::nearbyint(NumberOf(value));
  using Limits = std::numeric_limits<Integer>;
  // NaN fails both comparisons and so throws too.
  if (number >= Limits::min() && number <= Limits::max()) return static_cast<Integer>(number);
  throw EConvertError(Format("参数 %s 超出范围"_t, FloatText(number)));
}

}  // namespace

int32_t ToInteger(const pqVariant& argument) {
  return Narrowed<int32_t>(Variant::CopyOf(argument));
}

uint8_t ToByte(const pqVariant& argument) { return Narrowed<uint8_t>(Variant::CopyOf(argument)); }

bool ToBoolean(const pqVariant& argument) {
  const Variant value = Variant::CopyOf(argument);
  if (const auto* text = value.As<Text>()) {
    if (SameText(*text, "true"_t)) return true;
    if (SameText(*text, "false"_t)) return false;
  }
  // Other texts are read as numbers, so "0" is false and "2" is true.
  return NumberOf(value) != 0;
}

}  // namespace pq::automation

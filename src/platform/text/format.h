// Fills the system's message patterns: Format("第%d/%d页"_t, page, count).
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <variant>

#include "platform/text/text.h"

namespace pq {

// Borrows its text: it lives only inside one call of Format.
struct FormatArgument {
  FormatArgument(const Text& text) : value(&text) {}
  FormatArgument(std::integral auto number) : value(static_cast<int64_t>(number)) {}
  FormatArgument(double number) : value(number) {}

  std::variant<const Text*, int64_t, double> value;
};

Text FormatList(const Text& pattern, std::initializer_list<FormatArgument> arguments);

// Knows %s, %d, %x, %X, %f and %%. A precision, as in %.4x, is the least number of digits of an
// integer, or the decimals of %f (2 without one). A placeholder without an argument stays as it is.
template <class... Arguments>
Text Format(const Text& pattern, const Arguments&... arguments) {
  return FormatList(pattern, {FormatArgument(arguments)...});
}

}  // namespace pq

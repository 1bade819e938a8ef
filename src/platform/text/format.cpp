#include "platform/text/format.h"

#include <fmt/core.h>

#include "platform/text/numbers.h"

namespace pq {
namespace {

Text ArgumentText(const FormatArgument& argument, char conversion, std::optional<int> precision) {
  if (const auto* text = std::get_if<const Text*>(&argument.value)) return **text;
  if (const auto* real = std::get_if<double>(&argument.value)) {
    return conversion == 'f' ? FixedText(*real, precision.value_or(2)) : FloatText(*real);
  }
  const int64_t integer = std::get<int64_t>(argument.value);
  const int digits = precision.value_or(1);
  switch (conversion) {
    case 'x':
      return Text::FromGbk(fmt::format("{:0{}x}", static_cast<uint32_t>(integer), digits));
    case 'X':
      return Text::FromGbk(fmt::format("{:0{}X}", static_cast<uint32_t>(integer), digits));
    case 'f':
      return FixedText(integer, precision.value_or(2));
    default:
      return Text::FromGbk(fmt::format("{:0{}}", integer, digits + (integer < 0)));
  }
}

}  // namespace

Text FormatList(const Text& pattern, std::initializer_list<FormatArgument> arguments) {
  Text result;
  const FormatArgument* next = arguments.begin();
  size_t start = 0;
  for (size_t at = pattern.Find('%'); at != Text::npos; at = pattern.Find('%', start)) {
    const size_t end = pattern.Gbk().find_first_not_of("0123456789.", at + 1);
    if (end == Text::npos || (pattern[end] != '%' && next == arguments.end())) break;
    const Text flags = pattern.Mid(at + 1, end - at - 1);
    const auto precision = flags.Contains('.') ? ParseInt(flags.After('.')) : std::nullopt;
    result += pattern.Mid(start, at - start);
    result += pattern[end] == '%' ? "%"_t : ArgumentText(*next++, pattern[end], precision);
    start = end + 1;
  }
  return std::move(result) + pattern.Mid(start);
}

}  // namespace pq

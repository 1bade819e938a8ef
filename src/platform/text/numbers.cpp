#include "platform/text/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/exception.h"
#include "platform/core/shortcuts.h"

namespace pq {
namespace {

constexpr int kPrecision = 15;

// The magnitude 0.d1d2d3... x 10^point. No trailing zeros; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;

  char DigitAt(int index) const {
    return index >= 0 && index < std::ssize(digits) ? digits[index] : '0';
  }
  void DropTrailing(char digit) { digits.erase(digits.find_last_not_of(digit) + 1); }
  int DecimalCount() const { return std::max(0, static_cast<int>(digits.size()) - point); }
};

// Most numbers on a bill have few decimals. Where `magnitude` is the double nearest to a whole
// number of units of 10^-decimals, and that number has at most 15 digits, its digits are also the
// 15-digit form of `magnitude`, since a normal double is finer than 15 digits. Dividing by a power
// of ten rounds correctly, so the test is exact.
struct Units {
  int64_t count;  // Of 10^-decimals.
  int decimals;
};

std::optional<Units> FewDecimalUnits(double magnitude) {
  constexpr int kMostDecimals = 6;
  constexpr double kFifteenDigitsEnd = 1E15;
  double scale = 1;
  for (int decimals = 0; decimals <= kMostDecimals; ++decimals, scale *= 10) {
    const double units = std::round(magnitude * scale);
    if (!(units < kFifteenDigitsEnd)) return std::nullopt;
    if (units / scale == magnitude) return Units{static_cast<int64_t>(units), decimals};
  }
  return std::nullopt;
}

std::optional<Decimal> FewDecimals(double magnitude) {
  const std::optional<Units> units = FewDecimalUnits(magnitude);
  if (!units) return std::nullopt;
  Decimal decimal{false, std::to_string(units->count), 0};
  decimal.point = static_cast<int>(decimal.digits.size()) - units->decimals;
  decimal.DropTrailing('0');
  return decimal;
}

// FloatText of a number of few decimals, written straight from its units: the digits of the units
// with the point set in, and no zeros at the end of the decimals. None where the text would take
// an exponent.
std::optional<Text> FewDecimalsText(double value) {
  const std::optional<Units> units = FewDecimalUnits(std::abs(value));
  if (!units) return std::nullopt;
  char digits[24];
  const char* end = std::to_chars(digits, std::end(digits), units->count).ptr;
  const int point = static_cast<int>(end - digits) - units->decimals;
  constexpr int kSmallestFixedPoint = -4;
  if (point < kSmallestFixedPoint) return std::nullopt;
  int decimals = units->decimals;
  for (; decimals > 0 && end[-1] == '0'; --end) --decimals;

  char text[48];
  char* out = text;
  if (value < 0) *out++ = '-';
  if (point <= 0) *out++ = '0';
  out = std::copy(digits, digits + std::max(point, 0), out);
  if (decimals > 0) *out++ = '.';
  for (int i = 0; i < decimals; ++i) *out++ = point + i < 0 ? '0' : digits[point + i];
  return Text::FromGbk(std::string_view(text, out));
}

// Whether `magnitude` is the double nearest to its own 15-digit form, told without rounding it to
// 15 digits: it is where it has few decimals, or where the shortest text that reads back as it has
// 15 digits or fewer.
bool IsFifteenDigitValue(double magnitude) {
  if (FewDecimals(magnitude)) return true;
  char text[32];
  const char* end =
      std::to_chars(text, std::end(text), magnitude, std::chars_format::scientific).ptr;
  const std::string_view written(text, end);
  const std::string_view shortest = written.substr(0, written.find('e'));
  return std::ranges::count_if(shortest, [](char c) { return c >= '0' && c <= '9'; }) <= kPrecision;
}

Decimal ToDecimal(double value) {
  if (value == 0) return {};
  if (std::optional<Decimal> decimal =
          shortcuts::Enabled() ? FewDecimals(std::abs(value)) : std::nullopt) {
    decimal->negative = value < 0;
    return *std::move(decimal);
  }
  char text[32];  // d.dddddddddddddde+dd
  const char* end = std::to_chars(text, std::end(text), std::abs(value),
                                  std::chars_format::scientific, kPrecision - 1)
                        .ptr;
  const char* exponentSign = text + kPrecision + 2;
  int exponent = 0;
  std::from_chars(exponentSign + 1, end, exponent);
  text[1] = text[0];
  Decimal decimal{value < 0, std::string(text + 1, kPrecision),
                  (*exponentSign == '-' ? -exponent : exponent) + 1};
  decimal.DropTrailing('0');
  return decimal;
}

Decimal Rounded(Decimal decimal, int decimals) {
  const int kept = decimal.point + decimals;
  if (kept >= std::ssize(decimal.digits)) return decimal;
  const bool roundsUp = decimal.DigitAt(kept) >= '5';
  decimal.digits.resize(std::max(kept, 0));
  decimal.DropTrailing(roundsUp ? '9' : '0');
  if (!roundsUp) return decimal.digits.empty() ? Decimal{} : decimal;
  if (decimal.digits.empty()) return {decimal.negative, "1", decimal.point + 1};
  ++decimal.digits.back();
  return decimal;
}

enum class Grouping { kNone, kThousands };

Text Write(const Decimal& decimal, int decimals, Grouping grouping = Grouping::kNone) {
  Text text;
  if (decimal.negative) text += '-';
  if (decimal.point <= 0) text += '0';
  for (int i = 0; i < decimal.point; ++i) {
    if (grouping == Grouping::kThousands && i > 0 && (decimal.point - i) % 3 == 0) text += ',';
    text += decimal.DigitAt(i);
  }
  if (decimals > 0) text += '.';
  for (int i = 0; i < decimals; ++i) text += decimal.DigitAt(decimal.point + i);
  return text;
}

Text NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN"_t;
  return value < 0 ? "-INF"_t : "INF"_t;
}

Text WriteFixed(double value, int decimals, Grouping grouping) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  return Write(Rounded(ToDecimal(value), decimals), decimals, grouping);
}

template <class Number>
std::optional<Number> Parse(std::string_view digits) {
  digits.remove_prefix(std::min(digits.find_first_not_of(' '), digits.size()));
  digits = digits.substr(0, digits.find_last_not_of(' ') + 1);
  if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
  Number value{};
  const char* last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, value);
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// How many digits follow `at`.
size_t DigitsAt(std::string_view text, size_t at) {
  const size_t end = std::min(text.find_first_not_of("0123456789", at), text.size());
  return end - at;
}

template <class Number>
Number Require(const Text& text, const Text& kind) {
  if (const auto value = Parse<Number>(text.Gbk())) return *value;
  throw EConvertError(Format("“%s”不是有效的%s"_t, text, kind));
}

}  // namespace

Text IntText(int64_t value) { return Text::FromGbk(std::to_string(value)); }

Text FloatText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  // The common case, quickly: a whole number below 10^15 keeps all its digits in the precision.
  constexpr double kWholeDigitsLimit = 1e15;
  if (std::abs(value) < kWholeDigitsLimit && value == std::trunc(value) && shortcuts::Enabled()) {
    return IntText(static_cast<int64_t>(value));
  }
  if (shortcuts::Enabled()) {
    if (std::optional<Text> text = FewDecimalsText(value)) return *std::move(text);
  }
  Decimal decimal = ToDecimal(value);
  if (decimal.point >= -4 && decimal.point <= kPrecision) {
    return Write(decimal, decimal.DecimalCount());
  }
  const int exponent = std::exchange(decimal.point, 1) - 1;
  return Write(decimal, decimal.DecimalCount()) + 'E' + IntText(exponent);
}

Text FixedText(double value, int decimals) { return WriteFixed(value, decimals, Grouping::kNone); }

Text ThousandsText(double value, int decimals) {
  return WriteFixed(value, decimals, Grouping::kThousands);
}

std::optional<PlainDecimal> PlainDecimalIn(std::string_view text) {
  const auto isDigits = [](std::string_view part) {
    return !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
  };
  PlainDecimal decimal{.negative = text.starts_with('-')};
  text.remove_prefix(decimal.negative ? 1 : 0);
  const size_t point = text.find('.');
  decimal.whole = text.substr(0, point);
  if (!isDigits(decimal.whole) || (decimal.whole.size() > 1 && decimal.whole[0] == '0')) {
    return std::nullopt;
  }
  if (point == std::string_view::npos) return decimal;
  decimal.fraction = text.substr(point + 1);
  return isDigits(decimal.fraction) ? std::optional(decimal) : std::nullopt;
}

size_t ExponentLength(std::string_view text) {
  if (!text.starts_with('E') && !text.starts_with('e')) return 0;
  const size_t sign = text.size() > 1 && (text[1] == '-' || text[1] == '+') ? 1 : 0;
  const size_t digits = DigitsAt(text, 1 + sign);
  return digits == 0 ? 0 : 1 + sign + digits;
}

std::optional<double> WrittenNumber(std::string_view text) {
  size_t at = text.starts_with('-') ? 1 : 0;
  const size_t whole = DigitsAt(text, at);
  at += whole;
  size_t fraction = 0;
  if (at < text.size() && text[at] == '.') fraction = DigitsAt(text, ++at);
  at += fraction;
  if (whole + fraction == 0) return std::nullopt;
  const size_t exponent = ExponentLength(text.substr(at));
  if (at + exponent != text.size()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Text> FixedTextOfDecimal(std::string_view text, int decimals, bool thousands) {
  const std::optional<PlainDecimal> plain = PlainDecimalIn(text);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  // More decimals would be rounded.
  if (!plain || std::ssize(plain->fraction) > decimals) return std::nullopt;
  Decimal decimal{plain->negative, std::string(plain->whole == "0" ? "" : plain->whole), 0};
  decimal.point = static_cast<int>(decimal.digits.size());
  decimal.digits += plain->fraction;
  const size_t leadingZeros =
      std::min(decimal.digits.find_first_not_of('0'), decimal.digits.size());
  decimal.digits.erase(0, leadingZeros);
  decimal.point -= static_cast<int>(leadingZeros);
  decimal.DropTrailing('0');
  // Up to 15 digits, the nearest double gives these digits back, and so does ToDecimal.
  if (decimal.digits.empty() || std::ssize(decimal.digits) > kPrecision) return std::nullopt;
  return Write(decimal, decimals, thousands ? Grouping::kThousands : Grouping::kNone);
}

Text TrimmedFixedText(double value, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const Decimal decimal = Rounded(ToDecimal(value), std::clamp(decimals, 0, kMaxDecimals));
  return Write(decimal, decimal.DecimalCount());
}

Text ScientificText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  Decimal decimal = ToDecimal(value);
  const int exponent = value == 0 ? 0 : std::exchange(decimal.point, 1) - 1;
  return Write(decimal, kPrecision - 1) + 'E' + (exponent < 0 ? '-' : '+') +
         Format("%.3d"_t, std::abs(exponent));
}

double FifteenDigitValue(double value) {
  if (!std::isfinite(value) || value == 0) return value;
  if (shortcuts::Enabled() && IsFifteenDigitValue(std::abs(value))) return value;
  return ParseFloat(FloatText(value)).value_or(value);
}

std::optional<DecimalUnits> FewDecimalUnitsOf(double value) {
  if (value == 0 || !std::isfinite(value)) return std::nullopt;
  const std::optional<Units> units = FewDecimalUnits(std::abs(value));
  if (!units) return std::nullopt;
  return DecimalUnits{value < 0 ? -units->count : units->count, units->decimals};
}

FifteenDigits FifteenDigitsOf(double value) {
  Decimal decimal = ToDecimal(value);
  return {decimal.negative, std::move(decimal.digits), decimal.point};
}

std::optional<int32_t> ParseInt(const Text& text) { return Parse<int32_t>(text.Gbk()); }
std::optional<int64_t> ParseInt64(const Text& text) { return Parse<int64_t>(text.Gbk()); }
std::optional<double> ParseFloat(const Text& text) { return Parse<double>(text.Gbk()); }
std::optional<double> ParseFloat(std::string_view gbk) { return Parse<double>(gbk); }

int32_t ToInt(const Text& text) { return Require<int32_t>(text, "整数"_t); }
int64_t ToInt64(const Text& text) { return Require<int64_t>(text, "整数"_t); }
double ToFloat(const Text& text) { return Require<double>(text, "数值"_t); }

}  // namespace pq

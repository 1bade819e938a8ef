// Numbers to and from text, whatever the host's locale.
//
// A double is taken as its 15 significant decimal digits and rounded from those, half away from
// zero: 2.675 gives 2.68, although the nearest double lies just below it. Infinities and NaN read
// "INF", "-INF" and "NAN".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/text.h"

namespace pq {

Text IntText(int64_t value);

// The shortest text: 12, 12.5, 0.00001; with an exponent outside 1E-5 to 1E15, as in 1.5E-6, 1E20.
Text FloatText(double value);
// Exactly `decimals` decimals (at most kMaxDecimals); never "-0.00".
Text FixedText(double value, int decimals);
// As FixedText, with commas between the thousands.
Text ThousandsText(double value, int decimals);
// A decimal written plainly, such as -1234.5 or 0.25: an optional minus, whole digits without a
// leading zero, and digits after the point if there is one.
struct PlainDecimal {
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
};
// Nothing for any other text: one with blanks, separators or an exponent, a code such as 007, "5."
// and ".5".
std::optional<PlainDecimal> PlainDecimalIn(std::string_view text);
// FixedText, or ThousandsText, of the number that `text` reads as, where `text` is a plain decimal
// with at most 15 significant digits and at most `decimals` decimals: the digits are then those of
// the text, so nothing needs to be read or rounded. Nothing for any other text, nor for zero. A
// shortcut: its callers take it only while shortcuts::Enabled().
std::optional<Text> FixedTextOfDecimal(std::string_view text, int decimals, bool thousands);
// The number that the whole of `text` writes: an optional minus, digits with at most one point
// among or around them ("12", "-.5", "5."), and an optional exponent ("1E-7", "2E15", "1e+3").
// Nothing for any other text, such as one with blanks, a plus in front, separators, "0x",
// full-width digits, NaN or Infinity, nor for a number beyond a double's range.
std::optional<double> WrittenNumber(std::string_view text);
// The length of the exponent that `text` begins with, such as 4 for "E-17元"; 0 where no digit
// follows the E.
size_t ExponentLength(std::string_view text);
// At most `decimals` decimals, without trailing zeros: the pattern "0.###".
Text TrimmedFixedText(double value, int decimals);
// 1.00000000000000E+013.
Text ScientificText(double value);
// The double nearest to the 15-digit decimal form of `value`, from which the texts round:
// 100.49999999999999 gives 100.5. Infinities and NaN stay as they are.
double FifteenDigitValue(double value);

// A finite `value` rounded to 15 significant digits: ±0.d1d2d3... × 10^point, without trailing
// zeros. Zero has no digits.
struct FifteenDigits {
  bool negative = false;
  std::string digits;
  int point = 0;
};
FifteenDigits FifteenDigitsOf(double value);
// Where a finite `value` is the double nearest to a whole number of units of 10^-decimals, with
// decimals from 0 to 6 and below 10^15 units, that number of units, as a signed count, and the
// decimals; FifteenDigitsOf then gives the digits of the count. A shortcut: its callers take it
// only while shortcuts::Enabled().
struct DecimalUnits {
  int64_t count;
  int decimals;
};
std::optional<DecimalUnits> FewDecimalUnitsOf(double value);

inline constexpr int kMaxDecimals = 64;

// The whole text, blanks around it aside, as a number; nothing when it is none or too large.
std::optional<int32_t> ParseInt(const Text& text);
std::optional<int64_t> ParseInt64(const Text& text);
std::optional<double> ParseFloat(const Text& text);
std::optional<double> ParseFloat(std::string_view gbk);

// The same, throwing EConvertError.
int32_t ToInt(const Text& text);
int64_t ToInt64(const Text& text);
double ToFloat(const Text& text);

}  // namespace pq

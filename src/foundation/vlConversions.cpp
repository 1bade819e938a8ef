// The text tests, conversions and rounding of vlUtils.
#include <cmath>

#include "foundation/vlUtils.h"
#include "platform/text/encodings.h"
#include "platform/text/numbers.h"

namespace pq::vlUtils {
namespace {

// True for an empty text, and so are IsBlankText and IsAllStarsOrBlank. A double-byte character
// fails by its lead byte, which is never ASCII.
bool IsMadeOf(const Text& text, const char* ascii) {
  return text.Gbk().find_first_not_of(ascii) == std::string::npos;
}

// Nothing unless it is a number.
std::optional<double> NumberIn(const Variant& value) {
  // Integers beyond 2^53 may lose their last digits as a double.
  if (const int64_t* integer = value.As<int64_t>()) return *integer;
  if (const double* real = value.As<double>()) return *real;
  return std::nullopt;
}

[[noreturn]] void FailConversion(const Variant& value, const Text& type) {
  // An array is shown as an empty text in the message.
  const Text shown = value.As<Variant::Array>() ? Text() : value.ToText();
  throw EConvertError(Format("值“%s”不能转为%s类型"_t, shown, type));
}

}  // namespace

bool IsBlankText(const Text& text) { return IsMadeOf(text, "\t\n\r "); }

// One high byte is enough: the second byte of a GBK character may be below 128, but the first
// never is.
bool HasDoubleByteChars(const Text& text) {
  return std::ranges::any_of(text.Gbk(), [](unsigned char byte) { return byte >= 128; });
}

// Tests characters without parsing. "-5" has its minus at CharPos 1 and passes, "5-" has it at 2
// and fails, and "1e5" fails by its letter.
bool IsNumberText(const Text& text) {
  constexpr size_t kMaxSize = 100;
  return !text.IsEmpty() && text.Size() <= kMaxSize && IsMadeOf(text, "0123456789.-") &&
         CharPos('-', text) <= 1;
}

namespace {

// A text above the limit counts as no number and is not parsed.
std::optional<double> FloatOfText(const Text& text) {
  constexpr size_t kMaxSize = 100;
  return text.Size() <= kMaxSize ? WrittenNumber(text.Gbk()) : std::nullopt;
}

}  // namespace

bool IsFloatText(const Text& text) { return FloatOfText(text).has_value(); }

bool IsNumeric(const Text& text, LeadingZero leadingZero) {
  // "007" and " 7" count as codes; "0" is too short for one, and "0.5" is excluded by its point.
  const bool isCode = text.Size() >= 2 && (text[0] == '0' || text[0] == ' ') && !text.Contains('.');
  if (isCode && leadingZero == LeadingZero::kReject) return false;
  return NumberOfText(text).has_value();
}

// "1,234.5" fails the first reading and gives 1234.5 in the second.
std::optional<double> NumberOfText(const Text& text) {
  if (const std::optional<double> number = FloatOfText(text)) return number;
  return FloatOfText(RemoveThousandSeparators(text));
}

bool IsNonNegativeNumber(const Text& text) { return ParseFloat(text).value_or(-1) >= 0; }

// Counts from 1, so that 0 can mean absent.
int CharPos(char ascii, const Text& text) {
  const size_t position = text.Find(ascii);
  return position == Text::npos ? 0 : position + 1;
}

// The comparison is exact, hence both "Y" and "y"; "true" gives false.
bool StrToBoolean(const Text& text) {
  for (const Text* yes : {&"T"_t, &"True"_t, &"1"_t, &"Y"_t, &"y"_t, &"是"_t, &"真"_t}) {
    if (text == *yes) return true;
  }
  return false;
}

// From four characters on a comma can separate thousands: "1,234" becomes "1234", while "1,5" is
// only trimmed.
Text RemoveThousandSeparators(const Text& text) {
  const Text trimmed = text.Trimmed();
  return trimmed.Size() >= 4 ? trimmed.Replaced(","_t, {}) : trimmed;
}

double TextToFloat(const Text& text, double fallback) {
  if (const auto value = ParseFloat(text)) return *value;
  return ParseFloat(RemoveThousandSeparators(text)).value_or(fallback);
}

// The bytes become a Text only when they cannot be parsed as they stand.
double TextToFloat(ByteView gbk, double fallback) {
  if (const auto value = ParseFloat(gbk)) return *value;
  return ParseFloat(RemoveThousandSeparators(Text::FromGbk(gbk))).value_or(fallback);
}

bool IsAllStarsOrBlank(const Text& text) { return IsMadeOf(text, "*") || IsMadeOf(text, " "); }

// Null and unreadable text give the fallback; a value of another kind that is no number, or is out
// of range, throws.
int32_t VarToIntDef(const Variant& value, int32_t fallback) {
  if (value.As<Variant::Null>()) return fallback;
  if (const Text* text = value.As<Text>()) return ParseInt(*text).value_or(fallback);
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. NAN
  // stands for a value that is no number and fails the range test below, which is negated for that
  // reason.
  const double number = std::nearbyint(NumberIn(value).value_or(NAN));
  if (!(number >= INT32_MIN && number <= INT32_MAX)) FailConversion(value, "Int"_t);
  return static_cast<int32_t>(number);
}

double VarToFloatDef(const Variant& value, double fallback) {
  if (value.As<Variant::Null>()) return fallback;
  if (const Text* text = value.As<Text>()) return ParseFloat(*text).value_or(fallback);
  const std::optional<double> number = NumberIn(value);
  if (!number) FailConversion(value, "Float"_t);
  return *number;
}

bool TextInArray(const Text& text, std::span<const Text> texts) {
  return std::ranges::any_of(texts, [&](const Text& other) { return SameText(text, other); });
}

bool StartsWithText(const Text& text, const Text& prefix) {
  return SameText(text.Left(prefix.Size()), prefix);
}

bool ContainsText(const Text& text, const Text& part) {
  return text.Upper().Contains(part.Upper());
}

Text FormatChineseDate(DateTime date) { return FormatDateTime("yyyy年m月d日"_t, date); }

bool EndsInHalfChar(const Text& text) {
  // Walks from the start, since a second byte can look like a lead byte. For "A" and a lone lead
  // byte it stops at 1 and finds the half; a whole character takes it past the end.
  size_t position = 0;
  while (position + 1 < text.Size()) position += text.CharSizeAt(position);
  return position < text.Size() && encodings::IsGbkLeadByte(text[position]);
}

int64_t RoundHalfAway(double value) {
  // Negated so that NaN throws too. Beyond this range the result of llround is unspecified.
  if (!(std::abs(value) < 0x1p63)) throw EConvertError(Format("数值%s超出整数范围"_t, value));
  return std::llround(value);
}

// Positive digits round left of the point: 2 turns 1234 into 1200. Zero and negative ones give the
// decimals to keep: -2 turns 1.236 into 1.24, by way of its text.
double RoundToDigits(int digits, double value) {
  if (digits <= 0) {
    return ParseFloat(FixedText(value, -std::max(digits, -kMaxDecimals))).value_or(value);
  }
  // The cap keeps the unit finite; with an infinite one the product would be NaN.
  const double unit = std::pow(10.0, std::min(digits, int{INT8_MAX}));
  return std::round(value / unit) * unit;
}

}  // namespace pq::vlUtils

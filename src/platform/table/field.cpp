/*
 * Brings values of any type into the one form that a field holds, and turns values into text. The
 * kTypes table gives each listed type its Kind, and Fitted picks the conversion by that Kind. The
 * helpers that read numbers, Booleans and moments return nothing for a value they can't read, and
 * Fitted alone turns this into an exception, through Refuse. They build on each other: BooleanOf
 * falls back on IntegerOf, and that on FloatOf.
 */
#include "platform/table/field.h"

#include <cmath>

#include "platform/core/exception.h"
#include "platform/text/numbers.h"

namespace pq::table {
namespace {

struct TypeInfo {
  FieldType type;
  Kind kind;
  const char* name;
};

// A type without a row here counts as Kind::kNone, which Table::AddField refuses, so a new
// FieldType needs its row.
constexpr TypeInfo kTypes[] = {
    {FieldType::kString, Kind::kText, "ftString"},
    {FieldType::kSmallint, Kind::kInteger, "ftSmallint"},
    {FieldType::kInteger, Kind::kInteger, "ftInteger"},
    {FieldType::kWord, Kind::kInteger, "ftWord"},
    {FieldType::kBoolean, Kind::kBoolean, "ftBoolean"},
    {FieldType::kFloat, Kind::kFloat, "ftFloat"},
    {FieldType::kCurrency, Kind::kFloat, "ftCurrency"},
    {FieldType::kBcd, Kind::kFloat, "ftBCD"},
    {FieldType::kDate, Kind::kDateTime, "ftDate"},
    {FieldType::kTime, Kind::kDateTime, "ftTime"},
    {FieldType::kDateTime, Kind::kDateTime, "ftDateTime"},
    {FieldType::kBytes, Kind::kBinary, "ftBytes"},
    {FieldType::kVarBytes, Kind::kBinary, "ftVarBytes"},
    {FieldType::kAutoInc, Kind::kInteger, "ftAutoInc"},
    {FieldType::kBlob, Kind::kBinary, "ftBlob"},
    {FieldType::kMemo, Kind::kText, "ftMemo"},
    {FieldType::kGraphic, Kind::kBinary, "ftGraphic"},
    {FieldType::kFmtMemo, Kind::kText, "ftFmtMemo"},
    {FieldType::kFixedChar, Kind::kText, "ftFixedChar"},
    {FieldType::kWideString, Kind::kText, "ftWideString"},
    {FieldType::kLargeint, Kind::kInteger, "ftLargeint"},
    {FieldType::kUnknown, Kind::kNone, "ftUnknown"},
};

// Null for a number that was cast to FieldType but names none of the types; both callers have an
// answer for that.
const TypeInfo* FindType(FieldType type) {
  const auto* info = std::ranges::find(kTypes, type, &TypeInfo::type);
  return info == std::end(kTypes) ? nullptr : info;
}

// The early return is right for kWideString too: a character takes at least one byte, so a text
// with no more bytes than `size` has no more characters either.
Text CutToSize(Text text, const Field& field) {
  const size_t size = field.size;
  if (size == 0 || text.Size() <= size) return text;
  if (field.type == FieldType::kString || field.type == FieldType::kFixedChar) {
    return text.Truncated(size);
  }
  if (field.type != FieldType::kWideString) return text;
  // Steps over whole characters. With size 2 and characters of 2, 1 and 2 bytes, `end` goes from 0
  // to 2 to 3, and the first 3 bytes stay.
  size_t end = 0;
  for (size_t count = 0; count < size && end < text.Size(); ++count) end += text.CharSizeAt(end);
  return text.Left(end);
}

// A Boolean or a moment gives nothing, as do infinities and NaN held as a double.
std::optional<double> FloatOf(const Value& value) {
  if (const auto* integer = std::get_if<int64_t>(&value)) return static_cast<double>(*integer);
  if (const auto* text = std::get_if<Text>(&value)) return ParseFloat(*text);
  const auto* real = std::get_if<double>(&value);
  if (real == nullptr || !std::isfinite(*real)) return std::nullopt;
  return *real;
}

// A whole number may also be written "12.0".
std::optional<int64_t> IntegerOf(const Value& value) {
  if (const auto* integer = std::get_if<int64_t>(&value)) return *integer;
  if (const auto* text = std::get_if<Text>(&value)) {
    if (const auto integer = ParseInt64(*text)) return integer;
  }
  // From 2^53 on, a double no longer tells neighbouring whole numbers apart, so larger ones are
  // refused; the bound also keeps the cast below within range. Digits in a text were tried as an
  // integer first and don't lose precision here. "12.5" fails because its truncation, 12, differs.
  constexpr double kLargestExact = 0x1p53;
  const auto real = FloatOf(value);
  if (!real || *real != std::trunc(*real) || std::abs(*real) >= kLargestExact) return std::nullopt;
  return static_cast<int64_t>(*real);
}

std::optional<bool> BooleanOf(const Value& value) {
  if (const auto* boolean = std::get_if<bool>(&value)) return *boolean;
  if (const auto* text = std::get_if<Text>(&value)) {
    if (SameText(*text, "True"_t)) return true;
    if (SameText(*text, "False"_t)) return false;
  }
  // Numbers, also as text, count by being zero or not: "2" is true, "0.0" is false, and "0.5" is
  // refused because it is not whole.
  const auto integer = IntegerOf(value);
  if (!integer) return std::nullopt;
  return *integer != 0;
}

std::optional<DateTime> MomentOf(const Value& value, FieldType type) {
  std::optional<DateTime> moment;
  if (const auto* text = std::get_if<Text>(&value)) moment = ParseDateTime(*text);
  if (const auto* given = std::get_if<DateTime>(&value)) moment = *given;
  static const DateTime kFirst = *MakeDate(1, 1, 1);
  // The end is exclusive, so every time on the last day of 9999 still passes.
  static const DateTime kEnd = *MakeDate(9999, 12, 31) + std::chrono::days(1);
  if (!moment || *moment < kFirst || *moment >= kEnd) return std::nullopt;
  if (type == FieldType::kDate) return DayOf(*moment);
  // All times are put on the same day, so that equal times are equal values whatever date came
  // with them.
  if (type == FieldType::kTime) return kDayZero + TimeOfDay(*moment);
  return moment;
}

[[noreturn]] void Refuse(const Text& value, const Field& field) {
  // Keeps the message short when a long text is refused.
  constexpr size_t kShownBytes = 100;
  throw EConvertError(Format("“%s”不是字段“%s”(%s)的有效值"_t, value.Truncated(kShownBytes),
                             field.name, TypeName(field.type)));
}

}  // namespace

Text TypeName(FieldType type) {
  const TypeInfo* info = FindType(type);
  return info ? Text::FromGbk(info->name) : IntText(static_cast<int32_t>(type));
}

Kind KindOf(FieldType type) {
  const TypeInfo* info = FindType(type);
  return info ? info->kind : Kind::kNone;
}

// `type` matters only for a moment.
Text ValueText(const Value& value, FieldType type) {
  if (const auto* text = std::get_if<Text>(&value)) return *text;
  if (const auto* integer = std::get_if<int64_t>(&value)) return IntText(*integer);
  if (const auto* real = std::get_if<double>(&value)) return FloatText(*real);
  if (const auto* boolean = std::get_if<bool>(&value)) return *boolean ? "True"_t : "False"_t;
  if (const auto* moment = std::get_if<DateTime>(&value)) {
    if (type == FieldType::kDate) return DateText(*moment);
    return type == FieldType::kTime ? TimeText(*moment) : DateTimeText(*moment);
  }
  return {};
}

Value Fitted(Value value, const Field& field) {
  if (std::holds_alternative<Null>(value)) return value;
  const Kind kind = KindOf(field.type);
  Text* text = std::get_if<Text>(&value);
  // Other values become text first and are then cut: 12345 in a kString of size 3 is held as
  // "123". CutToSize leaves binary types whole.
  if (kind == Kind::kText || kind == Kind::kBinary) {
    return CutToSize(text ? std::move(*text) : ValueText(value, field.type), field);
  }
  // Reached only for the other kinds; a text or binary field keeps an empty text apart from null.
  if (text != nullptr && text->IsEmpty()) return Null();

  // Generic because each helper returns an optional of another type. Refuse doesn't return, so the
  // lambda needs no value after it.
  const auto required = [&](const auto& converted) -> Value {
    if (converted) return *converted;
    // A moment is refused for its range, outside which it has no text.
    Refuse(std::holds_alternative<DateTime>(value) ? Text() : ValueText(value, field.type), field);
  };
  switch (kind) {
    case Kind::kInteger:
      return required(IntegerOf(value));
    case Kind::kFloat:
      return required(FloatOf(value));
    case Kind::kBoolean:
      return required(BooleanOf(value));
    default:
      return required(MomentOf(value, field.type));
  }
}

}  // namespace pq::table

// The columns of a table and the values that they hold.
#pragma once

#include <cstdint>
#include <variant>

#include "platform/text/dateTime.h"
#include "platform/text/text.h"

namespace pq::table {

// Styles and packets store these numbers.
enum class FieldType : int32_t {
  kUnknown = 0,
  kString = 1,
  kSmallint = 2,
  kInteger = 3,
  kWord = 4,
  kBoolean = 5,
  kFloat = 6,
  kCurrency = 7,
  kBcd = 8,
  kDate = 9,
  kTime = 10,
  kDateTime = 11,
  kBytes = 12,
  kVarBytes = 13,
  kAutoInc = 14,
  kBlob = 15,
  kMemo = 16,
  kGraphic = 17,
  kFmtMemo = 18,
  kFixedChar = 23,
  kWideString = 24,
  kLargeint = 25,
};

// "ftString", "ftBlob", ...; the bare number for a code that is none of the above.
Text TypeName(FieldType type);

// How the values of a type are held.
enum class Kind {
  kNone,      // No table has such a field.
  kText,      // kString, kFixedChar, kWideString, kMemo, kFmtMemo
  kInteger,   // kSmallint, kInteger, kWord, kAutoInc, kLargeint: all in 64 bits
  kFloat,     // kFloat, kCurrency, kBcd
  kBoolean,   // kBoolean
  kDateTime,  // kDate, kTime, kDateTime
  kBinary,    // kBytes, kVarBytes, kBlob, kGraphic: read and written as the bytes of a Text
};

Kind KindOf(FieldType type);

struct Field {
  Text name;
  FieldType type = FieldType::kString;
  // The most that a kString or kFixedChar value holds in bytes, a kWideString value in characters;
  // 0 for no limit. Other types ignore it.
  int size = 0;

  friend bool operator==(const Field&, const Field&) = default;
};

using Null = std::monostate;
using Value = std::variant<Null, Text, int64_t, double, bool, DateTime>;

// Null gives an empty text, a Boolean "True" or "False", a moment the part that `type` shows.
Text ValueText(const Value& value, FieldType type);

// `value` as `field` holds it. A text is cut to the field's size by whole characters; for a field
// of another kind it is read as a number, Boolean or moment, and is null when empty. Throws
// EConvertError.
Value Fitted(Value value, const Field& field);

}  // namespace pq::table

// JSON values, with GBK strings and members in the order in which they were written.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/core/exception.h"

namespace pq::json {

// A text is not JSON. The message gives the place but quotes nothing: the text may hold secrets.
PQ_EXCEPTION(EJsonSyntax, Exception);
// A value was read as another type than it has.
PQ_EXCEPTION(EInvalidCast, Exception);
// A string that GBK cannot express was read where it must be exact. The message is the string with
// "?" in place of each such character.
PQ_EXCEPTION(ENotGbk, Exception);

enum class Type { kNull, kBoolean, kNumber, kString, kList, kObject };

// jsNull, jsBoolean, jsNumber, jsString, jsList, jsObject.
const Text& TypeName(Type type);

class Value;
using List = std::vector<Value>;

// Member names that many objects share, since the rows of a table all have the same. It takes the
// room of one pointer, where a std::shared_ptr takes two: a large document has an object a row.
class SharedNames {
 public:
  SharedNames() = default;
  explicit SharedNames(TextList names);
  SharedNames(const SharedNames& other) noexcept;
  SharedNames& operator=(SharedNames other) noexcept {
    std::swap(shared_, other.shared_);
    return *this;
  }
  ~SharedNames();

  explicit operator bool() const { return shared_ != nullptr; }
  // The same shared list, not only equal names.
  bool operator==(const SharedNames& other) const { return shared_ == other.shared_; }
  // There must be names.
  const TextList& operator*() const;

 private:
  struct Shared;
  Shared* shared_ = nullptr;
};

class Object {
 public:
  Object() = default;
  // One value for each name.
  Object(SharedNames names, List values);

  size_t Size() const;
  const Text& NameAt(size_t position) const { return (*names_)[position]; }
  const SharedNames& Names() const { return names_; }
  const Value& ValueAt(size_t position) const;
  // The first member of exactly this name, or null.
  const Value* Find(const Text& name) const;

 private:
  SharedNames names_;
  List values_;
};

class Value {
 public:
  Value() = default;
  explicit Value(bool boolean) : value_(boolean) {}
  explicit Value(int64_t integer) : value_(integer) {}
  explicit Value(double real) : value_(real) {}
  explicit Value(Text string) : value_(std::move(string)) {}
  explicit Value(List list) : value_(std::move(list)) {}
  explicit Value(Object object) : value_(std::move(object)) {}

  Type GetType() const;
  bool Is(Type type) const { return GetType() == type; }

  // Each throws EInvalidCast for a value of another type.
  bool AsBoolean() const;
  double AsNumber() const;
  // Rounded to the nearest; EConvertError when that does not fit.
  int32_t AsInteger() const;
  const Text& AsString() const;
  const List& AsList() const;
  const Object& AsObject() const;

  // A string as it is, a number as FloatText, "True" or "False", and null as the empty text. A list
  // or an object throws EInvalidCast.
  Text ToText() const;

  // Without blanks, in GBK. Integers of up to 64 bits keep all their digits.
  Text Serialize() const;

 private:
  template <class T>
  const T& Get(Type type) const;

  std::variant<std::monostate, bool, int64_t, double, Text, List, Object> value_;
};

inline constexpr size_t kMaxDepth = 128;
inline constexpr size_t kMaxValues = 20'000'000;

// What becomes of a string or member name, written as a "\u" escape, that GBK cannot express: "?"
// in place of each such character, or an ENotGbk where "?" would change what the text names.
enum class Strings { kQuestionMarks, kExact };

// Both throw EJsonSyntax, also for a text beyond the two limits above. Every string and
// member name passes through ConvertJsonDate, whose failure is theirs too.
Value Parse(const Text& text, Strings strings = Strings::kQuestionMarks);
Value ParseUtf8(ByteView utf8, Strings strings = Strings::kQuestionMarks);

// "/Date(0)/", milliseconds since 1970 in UTC, becomes "1970-01-01 08:00:00": China's time,
// wherever this machine stands. Throws EConvertError when the count is no integer or lies outside
// the years 1 to 9999. A text that does not begin so comes back unchanged.
Text ConvertJsonDate(Text text);

}  // namespace pq::json

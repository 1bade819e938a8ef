// A value of any kind that owns its content, and its bridge to the borrowed pqVariant of hosts.
#pragma once

#include <cstdint>
#include <deque>
#include <variant>
#include <vector>

#include "platform/text/text.h"
#include "pq/variant.h"

namespace pq {

class Variant {
 public:
  struct Empty {};
  struct Null {};
  struct Blob {
    Bytes bytes;
  };
  struct Array {
    std::vector<Variant> items;
    int lowBound = 0;
  };

  Variant() = default;
  Variant(Null null) : value_(null) {}
  Variant(std::same_as<bool> auto boolean) : value_(boolean) {}
  Variant(int32_t integer) : value_(int64_t{integer}) {}
  Variant(int64_t integer) : value_(integer) {}
  Variant(double real) : value_(real) {}
  Variant(Text text) : value_(std::move(text)) {}
  Variant(Blob blob) : value_(std::move(blob)) {}
  Variant(Array array) : value_(std::move(array)) {}

  // A deep copy, with wide text turned into GBK and references followed. Throws EConvertError for
  // an unknown type, a missing pointer and arrays nested without end.
  static Variant CopyOf(const pqVariant& borrowed);

  // The content when it is a T (bool, int64_t, double, Text, Blob, Array, Empty, Null), else null.
  template <class T>
  const T* As() const {
    return std::get_if<T>(&value_);
  }
  bool IsEmptyOrNull() const { return As<Empty>() || As<Null>(); }
  pqVariantType Type() const;

  // Empty and null give an empty text, Booleans "True" or "False", bytes are taken as GBK. An array
  // throws EConvertError.
  Text ToText() const&;
  // The same, but a text is moved out instead of copied: a host's document may be large.
  Text ToText() &&;

 private:
  std::variant<Empty, Null, bool, int64_t, double, Text, Blob, Array> value_;
};

// A value in the form in which it is lent to a host or another library.
class LentVariant {
 public:
  explicit LentVariant(Variant value) : value_(std::move(value)), view_(Lend(value_)) {}
  LentVariant(const LentVariant&) = delete;
  LentVariant& operator=(const LentVariant&) = delete;

  // Valid while this object lives.
  const pqVariant& View() const { return view_; }

 private:
  pqVariant Lend(const Variant& value);

  Variant value_;
  std::deque<std::u16string> texts_;
  std::deque<std::vector<pqVariant>> arrays_;
  pqVariant view_;
};

}  // namespace pq

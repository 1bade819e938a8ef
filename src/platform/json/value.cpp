#include <fmt/format.h>

#include <atomic>
#include <cmath>
#include <limits>

#include "platform/json/json.h"
#include "platform/text/numbers.h"

namespace pq::json {
namespace {

[[noreturn]] void FailCast(const Text& wanted, Type actual) {
  throw EInvalidCast(Format("类型转换无效：应该是“%s”，而现在是“%s”"_t, wanted, TypeName(actual)));
}

Text Quote(const Text& string) {
  Text quoted = "\""_t;
  for (size_t i = 0; i < string.Size(); i += string.CharSizeAt(i)) {
    const char first = string[i];
    if (first == '"' || first == '\\') quoted += '\\';
    quoted += static_cast<unsigned char>(first) < ' ' ? Format("\\u%.4x"_t, int{first})
                                                      : string.Mid(i, string.CharSizeAt(i));
  }
  return quoted + '"';
}

struct Serializer {
  Text operator()(std::monostate) const { return "null"_t; }
  Text operator()(bool boolean) const { return boolean ? "true"_t : "false"_t; }
  Text operator()(int64_t integer) const { return IntText(integer); }
  Text operator()(double real) const { return Text::FromGbk(fmt::format("{}", real)); }
  Text operator()(const Text& string) const { return Quote(string); }
  Text operator()(const List& list) const {
    TextList items;
    for (const Value& item : list) items.push_back(item.Serialize());
    return "["_t + Join(items, ","_t) + ']';
  }
  Text operator()(const Object& object) const {
    TextList members;
    for (size_t i = 0; i < object.Size(); ++i) {
      members.push_back(Quote(object.NameAt(i)) + ':' + object.ValueAt(i).Serialize());
    }
    return "{"_t + Join(members, ","_t) + '}';
  }
};

}  // namespace

const Text& TypeName(Type type) {
  switch (type) {
    case Type::kBoolean:
      return "jsBoolean"_t;
    case Type::kNumber:
      return "jsNumber"_t;
    case Type::kString:
      return "jsString"_t;
    case Type::kList:
      return "jsList"_t;
    case Type::kObject:
      return "jsObject"_t;
    case Type::kNull:
      break;
  }
  return "jsNull"_t;
}

struct SharedNames::Shared {
  std::atomic<size_t> users;
  const TextList names;
};

SharedNames::SharedNames(TextList names) : shared_(new Shared{1, std::move(names)}) {}

SharedNames::SharedNames(const SharedNames& other) noexcept : shared_(other.shared_) {
  if (shared_) shared_->users.fetch_add(1, std::memory_order_relaxed);
}

SharedNames::~SharedNames() {
  if (shared_ && shared_->users.fetch_sub(1, std::memory_order_acq_rel) == 1) delete shared_;
}

const TextList& SharedNames::operator*() const { return shared_->names; }

Object::Object(SharedNames names, List values)
    : names_(std::move(names)), values_(std::move(values)) {
  Assert(names_ && (*names_).size() == values_.size());
}

size_t Object::Size() const { return values_.size(); }

const Value& Object::ValueAt(size_t position) const { return values_[position]; }

const Value* Object::Find(const Text& name) const {
  for (size_t i = 0; i < Size(); ++i) {
    if (NameAt(i) == name) return &values_[i];
  }
  return nullptr;
}

Type Value::GetType() const {
  static constexpr Type kByAlternative[] = {Type::kNull,   Type::kBoolean, Type::kNumber,
                                            Type::kNumber, Type::kString,  Type::kList,
                                            Type::kObject};
  return kByAlternative[value_.index()];
}

template <class T>
const T& Value::Get(Type type) const {
  const T* content = std::get_if<T>(&value_);
  if (!content) FailCast(TypeName(type), GetType());
  return *content;
}

bool Value::AsBoolean() const { return Get<bool>(Type::kBoolean); }
const Text& Value::AsString() const { return Get<Text>(Type::kString); }
const List& Value::AsList() const { return Get<List>(Type::kList); }
const Object& Value::AsObject() const { return Get<Object>(Type::kObject); }

double Value::AsNumber() const {
  const int64_t* integer = std::get_if<int64_t>(&value_);
  return integer ? static_cast<double>(*integer) : Get<double>(Type::kNumber);
}

int32_t Value::AsInteger() const {
  using Range = std::numeric_limits<int32_t>;
  const double rounded = std::round(AsNumber());
  if (!(rounded >= Range::min() && rounded <= Range::max())) {
    throw EConvertError(Format("数值 %s 超出整数范围"_t, ToText()));
  }
  return static_cast<int32_t>(rounded);
}

Text Value::ToText() const {
  if (Is(Type::kNull)) return {};
  if (Is(Type::kBoolean)) return AsBoolean() ? "True"_t : "False"_t;
  if (Is(Type::kNumber)) return FloatText(AsNumber());
  return AsString();
}

Text Value::Serialize() const { return std::visit(Serializer(), value_); }

}  // namespace pq::json

// Entries of the type library, made from the methods of an interface. A method's signature gives
// both the types that its entry lists and the conversions with which dispatch calls it.
#pragma once

#include <initializer_list>
#include <tuple>

#include "platform/core/exception.h"
#include "platform/variant/interfaces.h"
#include "platform/variant/variant.h"
#include "pq/automation.h"

namespace pq {

struct MemberBinding {
  // `arguments` holds a variant for each parameter of the method, its result included. Throws
  // EConvertError, before the method runs, for an argument that does not fit.
  Status (*call)(IDispatch& target, const pqVariant* arguments, Variant& result);
};

namespace automation {

// As scripts expect: numbers are read from texts, fractions are rounded, true has all bits set, and
// empty and null are 0. Each throws EConvertError.
int32_t ToInteger(const pqVariant& argument);
uint8_t ToByte(const pqVariant& argument);
bool ToBoolean(const pqVariant& argument);

// Holds the value of a parameter of type T during the call.
template <class T>
struct Parameter;

template <class T, ValueType type>
struct InParameter {
  static constexpr ValueType kType = type;
  static constexpr bool kIsResult = false;

  T Pass() const { return value; }
  void Collect(Variant&) const {}

  T value;
};

template <class T, ValueType type>
struct OutParameter {
  static constexpr ValueType kType = type;
  static constexpr bool kIsResult = true;

  explicit OutParameter(const pqVariant&) {}
  T* Pass() { return &value; }

  T value{};
};

template <>
struct Parameter<int32_t> : InParameter<int32_t, ValueType::kInteger> {
  explicit Parameter(const pqVariant& argument) : InParameter{ToInteger(argument)} {}
};

template <>
struct Parameter<uint8_t> : InParameter<uint8_t, ValueType::kByte> {
  explicit Parameter(const pqVariant& argument) : InParameter{ToByte(argument)} {}
};

template <>
struct Parameter<bool> : InParameter<bool, ValueType::kBoolean> {
  explicit Parameter(const pqVariant& argument) : InParameter{ToBoolean(argument)} {}
};

template <>
struct Parameter<pqVariant> : InParameter<pqVariant, ValueType::kVariant> {
  explicit Parameter(const pqVariant& argument) : InParameter{argument} {}
};

template <>
struct Parameter<const char16_t*> : InParameter<std::u16string, ValueType::kText> {
  explicit Parameter(const pqVariant& argument)
      : InParameter{Variant::CopyOf(argument).ToText().ToUtf16()} {}
  const char16_t* Pass() const { return value.c_str(); }
};

template <>
struct Parameter<int32_t*> : OutParameter<int32_t, ValueType::kInteger> {
  using OutParameter::OutParameter;
  void Collect(Variant& result) const { result = value; }
};

template <>
struct Parameter<const char16_t**> : OutParameter<const char16_t*, ValueType::kText> {
  using OutParameter::OutParameter;
  void Collect(Variant& result) const { result = FromHostText(value); }
};

template <auto method>
struct Signature;

template <class Interface, class... Types, Status (Interface::*method)(Types...)>
struct Signature<method> {
  static Status Call(IDispatch& target, const pqVariant* arguments, Variant& result) {
    auto parameters = Convert(arguments, std::index_sequence_for<Types...>());
    const auto call = [&](auto&... parameter) {
      const Status status = (static_cast<Interface&>(target).*method)(parameter.Pass()...);
      (parameter.Collect(result), ...);
      return status;
    };
    return std::apply(call, parameters);
  }

  template <size_t... index>
  static auto Convert([[maybe_unused]] const pqVariant* arguments, std::index_sequence<index...>) {
    return std::tuple<Parameter<Types>...>{Parameter<Types>(arguments[index])...};
  }

  static constexpr void ListTypes(MemberInfo& member) {
    [[maybe_unused]] const auto list = [&](ValueType type, bool isResult) {
      (isResult ? member.resultType : member.parameters[member.parameterCount++].type) = type;
    };
    (list(Parameter<Types>::kType, Parameter<Types>::kIsResult), ...);
  }

  static constexpr MemberBinding kBinding{&Call};
};

// The entries are constants, so one with too many or too few parameter names does not compile.
template <auto method>
constexpr MemberInfo Method(const char16_t* name, int32_t dispId,
                            std::initializer_list<const char16_t*> parameterNames = {},
                            const char16_t* help = u"") {
  MemberInfo member{.name = name, .help = help, .dispId = dispId};
  member.binding = &Signature<method>::kBinding;
  Signature<method>::ListTypes(member);
  if (parameterNames.size() != member.parameterCount) FailAssertion(__FILE__, __LINE__);
  ParameterInfo* parameter = member.parameters;
  for (const char16_t* parameterName : parameterNames) (parameter++)->name = parameterName;
  return member;
}

template <auto method>
constexpr MemberInfo Getter(const char16_t* name, int32_t dispId) {
  MemberInfo member = Method<method>(name, dispId);
  member.kind = kPropertyGet;
  return member;
}

template <auto method>
constexpr MemberInfo Setter(const char16_t* name, int32_t dispId) {
  MemberInfo member = Method<method>(name, dispId, {u"Value"});
  member.kind = kPropertyPut;
  return member;
}

// Makes the last parameter optional.
constexpr MemberInfo WithDefault(int32_t value, MemberInfo member) {
  ParameterInfo& last = member.parameters[member.parameterCount - 1];
  last.isOptional = true;
  last.defaultValue = value;
  return member;
}

// Lists the one parameter as `type`, and without a direction.
constexpr MemberInfo Unmarked(ValueType type, MemberInfo member) {
  member.parameters[0].type = type;
  member.parameters[0].isMarkedIn = false;
  return member;
}

constexpr MemberInfo ReturningInteger(MemberInfo member) {
  member.resultType = ValueType::kInteger;
  member.returnsDirectly = true;
  return member;
}

}  // namespace automation
}  // namespace pq

// What libpqctl.so tells about its controls; see IDispatch::GetTypeInfo in pq/automation.h.
//
// All of it is constant and belongs to the library. Texts are zero-terminated UTF-16, never null.
#pragma once

#include "pq/unknown.h"

namespace pq {

enum class ValueType : uint16_t {
  kNone = 0,
  kInteger = 3,        // int32_t
  kText = 8,           // const char16_t*
  kBoolean = 11,       // bool
  kVariant = 12,       // pqVariant
  kByte = 17,          // uint8_t
  kPlainInteger = 22,  // int
};

struct ParameterInfo {
  const char16_t* name = u"";
  ValueType type = ValueType::kNone;
  bool isMarkedIn = true;  // One without the mark is an input all the same.
  bool isOptional = false;
  int32_t defaultValue = 0;
};

enum MemberKind : uint16_t {
  kMethod = 1,
  kPropertyGet = 2,
  kPropertyPut = 4,
};

struct MemberBinding;

struct MemberInfo {
  static constexpr uint32_t kMaxParameters = 15;

  const char16_t* name = u"";
  const char16_t* help = u"";
  int32_t dispId = 0;
  MemberKind kind = kMethod;
  ValueType resultType = ValueType::kNone;
  // The method returns its result, if any, in place of a Status. Otherwise the result comes through
  // a last argument named Value.
  bool returnsDirectly = false;
  uint32_t parameterCount = 0;
  ParameterInfo parameters[kMaxParameters];
  const MemberBinding* binding = nullptr;  // The library's own.
};

enum class TypeKind : uint16_t {
  kDualInterface,      // Callable by slot and through IDispatch.
  kDispatchInterface,  // Through IDispatch alone.
  kControlClass,
};

struct TypeInfo {
  TypeKind kind;
  const char16_t* name;
  Guid id;
  const char16_t* help;

  // Of an interface, in the order of its slots.
  const MemberInfo* members = nullptr;
  uint32_t memberCount = 0;

  // Of a class. Its program identifier is the library's name, a point and its own name.
  const TypeInfo* defaultInterface = nullptr;
  const TypeInfo* defaultSource = nullptr;
};

struct TypeLibrary {
  const char16_t* name;
  Guid id;
  const char16_t* help;
  uint16_t majorVersion;
  uint16_t minorVersion;
  uint32_t locale;
  const TypeInfo* const* types;
  uint32_t typeCount;
};

}  // namespace pq

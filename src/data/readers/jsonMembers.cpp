/*
 * Reads typed members out of JSON objects. The typed getters first call FindJSONValue, which
 * throws when a member is present with another type, and the strict ones pass its result on to
 * Required, which throws when nothing was found. Both messages name the key.
 */
#include "data/readers/jsonMembers.h"

namespace pq::pqDataReader {
namespace {

using json::Type;

const json::Value& Required(const json::Value* member, const Text& key) {
  if (!member) throw Exception(Format("数据中没有“%s”"_t, key));
  return *member;
}

}  // namespace

const json::Value* FindJSONValue(const json::Object& object, const Text& key, Type type) {
  const json::Value* member = object.Find(key);
  // Absence passes through as null, but a wrong type throws even for the getters with a default:
  // the string "5" where a number is asked for is an error, not a missing member.
  if (member && !member->Is(type)) {
    throw Exception(Format("数据字段“%s”的类型应该是“%s”，而现在是“%s”"_t, key,
                           json::TypeName(type), json::TypeName(member->GetType())));
  }
  return member;
}

const json::Value& GetJSONValue(const json::Object& object, const Text& key) {
  return Required(object.Find(key), key);
}

const Text& GetJSONString(const json::Object& object, const Text& key) {
  return Required(FindJSONValue(object, key, Type::kString), key).AsString();
}

int GetJSONInteger(const json::Object& object, const Text& key) {
  return Required(FindJSONValue(object, key, Type::kNumber), key).AsInteger();
}

const json::Object& GetJSONObject(const json::Object& object, const Text& key) {
  return Required(FindJSONValue(object, key, Type::kObject), key).AsObject();
}

const json::List& GetJSONList(const json::Object& object, const Text& key) {
  return Required(FindJSONValue(object, key, Type::kList), key).AsList();
}

// Returned by value, since a missing member has no text in the object to refer to.
Text GetJSONStringDef(const json::Object& object, const Text& key) {
  const json::Value* member = FindJSONValue(object, key, Type::kString);
  return member ? member->AsString() : Text();
}

int GetJSONIntegerDef(const json::Object& object, const Text& key, int whenMissing) {
  const json::Value* member = FindJSONValue(object, key, Type::kNumber);
  return member ? member->AsInteger() : whenMissing;
}

bool GetJSONBoolean(const json::Object& object, const Text& key) {
  const json::Value* member = FindJSONValue(object, key, Type::kBoolean);
  return member && member->AsBoolean();
}

}  // namespace pq::pqDataReader

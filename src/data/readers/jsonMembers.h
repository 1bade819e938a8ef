// Typed members of JSON objects, for report data and for the parameters of commands. Names are
// matched exactly. A member of another type always throws, and so does a missing one unless a
// default is named below.
#pragma once

#include "platform/json/json.h"

namespace pq::pqDataReader {

// Null when missing.
const json::Value* FindJSONValue(const json::Object& object, const Text& key, json::Type type);
// Of any type.
const json::Value& GetJSONValue(const json::Object& object, const Text& key);

const Text& GetJSONString(const json::Object& object, const Text& key);
int GetJSONInteger(const json::Object& object, const Text& key);
const json::Object& GetJSONObject(const json::Object& object, const Text& key);
const json::List& GetJSONList(const json::Object& object, const Text& key);

// Empty when missing.
Text GetJSONStringDef(const json::Object& object, const Text& key);
int GetJSONIntegerDef(const json::Object& object, const Text& key, int whenMissing);
// False when missing.
bool GetJSONBoolean(const json::Object& object, const Text& key);

}  // namespace pq::pqDataReader

// What reading a JSON document comes to, as a text that two readings can be compared by.
#pragma once

#include <string>
#include <string_view>

#include "platform/json/json.h"

namespace pq::test {

// "value " and the value as it writes back, which shows all that can be read of it; or the kind and
// the words of the refusal.
inline std::string JsonOutcome(std::string_view utf8) {
  try {
    return "value " + json::ParseUtf8(utf8).Serialize().ToUtf8();
  } catch (const Exception& error) {
    return ClassNameOf(error).ToUtf8() + ": " + error.what();
  }
}

// The same for a text in GBK, read as the host's documents are.
inline std::string GbkJsonOutcome(std::string_view gbk,
                                  json::Strings strings = json::Strings::kQuestionMarks) {
  try {
    return "value " + json::Parse(Text::FromGbk(gbk), strings).Serialize().ToUtf8();
  } catch (const Exception& error) {
    return ClassNameOf(error).ToUtf8() + ": " + error.what();
  }
}

}  // namespace pq::test

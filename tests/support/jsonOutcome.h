// What reading a JSON document comes to, as a text that two readings can be compared by.
#pragma once

#include <string>
#include <string_view>

#include "platform/json/gbkReader.h"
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

// The same for a host's text: the quick reader, or else the general way through its GBK form.
inline std::string Utf16JsonOutcome(std::u16string_view utf16,
                                    json::Strings strings = json::Strings::kQuestionMarks) {
  if (const std::optional<json::ReadDocument> read = json::ReadUtf16(utf16, {}, strings)) {
    return "value " + read->root.Serialize().ToUtf8();
  }
  return GbkJsonOutcome(Text::FromUtf16(utf16).Gbk(), strings);
}

}  // namespace pq::test

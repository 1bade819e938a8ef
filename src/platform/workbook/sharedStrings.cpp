#include "platform/workbook/sharedStrings.h"

namespace pq::workbook {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

// A record may end between two strings or two characters, but not before a string's first
// character. Where it ends inside a string, the next one repeats the flag.
void WriteString(RecordStream& out, std::u16string_view chars) {
  constexpr size_t kLongestBeginning = 7;  // Length, flag and a surrogate pair.
  if (out.Room() < kLongestBeginning) out.Begin(RecordType::kContinue);
  out.U16(chars.size()).U8(kWideChars);
  while (chars.size() > out.Room() / 2) {
    size_t count = out.Room() / 2;
    if (IsHighSurrogate(chars[count - 1])) --count;
    out.Chars(chars.substr(0, count));
    chars.remove_prefix(count);
    out.Begin(RecordType::kContinue).U8(kWideChars);
  }
  out.Chars(chars);
}

}  // namespace

uint32_t SharedStrings::Use(const Text& text) {
  ++uses_;
  const auto [entry, isNew] = numbers_.try_emplace(text.Gbk(), texts_.size());
  if (isNew) texts_.push_back(&text);
  return entry->second;
}

void SharedStrings::Write(RecordStream& out) const {
  out.Begin(RecordType::kSst).U32(uses_).U32(texts_.size());
  for (const Text* text : texts_) WriteString(out, text->ToUtf16());
}

}  // namespace pq::workbook

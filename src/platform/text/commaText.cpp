#include "platform/text/commaText.h"

namespace pq {
namespace {

// No second byte of a character is a blank, comma or quote, so going by bytes is safe in this file.
bool IsBlank(char byte) { return static_cast<unsigned char>(byte) <= ' '; }
bool IsSeparator(char byte) { return IsBlank(byte) || byte == ','; }

bool NeedsQuotes(const Text& item) {
  return item.Contains('"') || std::ranges::any_of(item.Gbk(), IsSeparator);
}

void SkipBlanks(const Text& text, size_t& at) {
  while (at < text.Size() && IsBlank(text[at])) ++at;
}

Text ReadItem(const Text& text, size_t& at) {
  Text item;
  if (text[at] != '"') {
    while (at < text.Size() && !IsSeparator(text[at])) item += text[at++];
    return item;
  }
  for (++at; at < text.Size(); item += text[at++]) {
    if (text[at] == '"' && (++at == text.Size() || text[at] != '"')) break;
  }
  return item;
}

}  // namespace

Text ToCommaText(std::span<const Text> items) {
  if (items.size() == 1 && items.front().IsEmpty()) return Quoted({}, '"');
  TextList written;
  for (const Text& item : items) written.push_back(NeedsQuotes(item) ? Quoted(item, '"') : item);
  return Join(written, ","_t);
}

TextList ParseCommaText(const Text& text) {
  TextList items;
  size_t at = 0;
  SkipBlanks(text, at);
  while (at < text.Size()) {
    items.push_back(ReadItem(text, at));
    SkipBlanks(text, at);
    if (at < text.Size() && text[at] == ',') {
      SkipBlanks(text, ++at);
      if (at == text.Size()) items.emplace_back();
    }
  }
  return items;
}

Text Quoted(const Text& text, char quote) {
  const Text mark = Text::Repeat(quote, 1);
  return mark + text.Replaced(mark, mark + mark) + mark;
}

}  // namespace pq

/*
 * Searches, cuts, compares and rewrites GBK text, leaving conversion to and from Unicode to the
 * encodings functions. CharSizeAt keeps double-byte characters whole: the searches step by it from
 * the beginning of a character, and Split, Replaced and After cut where those searches point. Mid
 * itself cuts at whatever byte it is given.
 */
#include "platform/text/text.h"

#include <ostream>

#include "platform/text/encodings.h"

namespace pq {
namespace {

// Without the cast, where char is signed, the bytes of Chinese characters would be negative and
// count as blanks.
bool IsBlankOrControl(char byte) { return static_cast<unsigned char>(byte) <= ' '; }
char UpperAscii(char byte) { return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte; }
char LowerAscii(char byte) { return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte; }

std::string MapSingleBytes(const Text& text, char (*map)(char)) {
  std::string bytes = text.Gbk();
  // Only the first byte of each character is mapped. That of a double-byte character is above
  // 0x80, so neither map changes it.
  for (size_t at = 0; at < text.Size(); at += text.CharSizeAt(at)) bytes[at] = map(bytes[at]);
  return bytes;
}

}  // namespace

Text Text::FromUtf8(std::string_view utf8) { return Text(encodings::Utf8ToGbk(utf8)); }
Text Text::FromUtf16(std::u16string_view utf16) { return Text(encodings::Utf16ToGbk(utf16)); }
std::string Text::ToUtf8() const { return encodings::GbkToUtf8(bytes_); }
std::u16string Text::ToUtf16() const { return encodings::GbkToUtf16(bytes_); }

size_t Text::CharSizeAt(size_t position) const { return encodings::GbkCharSize(bytes_, position); }

Text Text::Mid(size_t position, size_t count) const {
  return position < Size() ? Text(bytes_.substr(position, count)) : Text();
}

Text Text::Truncated(size_t maxBytes) const {
  if (Size() <= maxBytes) return *this;
  size_t end = 0;
  while (end + CharSizeAt(end) <= maxBytes) end += CharSizeAt(end);
  return Left(end);
}

// Searches by bytes, then walks `boundary` over whole characters up to the match. Landing on it
// confirms the match; stepping past it means that the match began at a second byte, and the search
// resumes from `boundary`, which is already beyond it.
size_t Text::Find(const Text& part, size_t from) const {
  size_t boundary = from;
  for (size_t at = bytes_.find(part.bytes_, from); at != npos;
       at = bytes_.find(part.bytes_, boundary)) {
    while (boundary < at) boundary += CharSizeAt(boundary);
    if (boundary == at) return at;
  }
  return npos;
}

size_t Text::FindAnyOf(std::string_view ascii, size_t from) const {
  for (size_t at = from; at < Size(); at += CharSizeAt(at)) {
    if (ascii.find(bytes_[at]) != npos) return at;
  }
  return npos;
}

size_t Text::FindLastOf(std::string_view ascii) const {
  size_t last = npos;
  for (size_t at = FindAnyOf(ascii); at != npos; at = FindAnyOf(ascii, at + 1)) last = at;
  return last;
}

bool Text::EndsWith(const Text& suffix) const {
  if (!bytes_.ends_with(suffix.bytes_)) return false;
  const size_t start = Size() - suffix.Size();
  // Truncated comes back shorter when `start` would split a character, so a suffix equal to a mere
  // second byte is refused.
  return Truncated(start).Size() == start;
}

Text Text::After(char ascii) const {
  const size_t at = Find(ascii);
  return at == npos ? *this : Mid(at + 1);
}

Text Text::Trimmed() const {
  const auto first = std::ranges::find_if_not(bytes_, IsBlankOrControl);
  return Mid(first - bytes_.begin()).TrimmedRight();
}

// Going backwards by bytes is enough, since the second byte of a GBK character is at least 0x40.
Text Text::TrimmedRight() const {
  size_t end = Size();
  while (end > 0 && IsBlankOrControl(bytes_[end - 1])) --end;
  return Left(end);
}

Text Text::Upper() const { return Text(MapSingleBytes(*this, UpperAscii)); }
Text Text::Lower() const { return Text(MapSingleBytes(*this, LowerAscii)); }

Text Text::Replaced(const Text& old, const Text& replacement) const {
  // An empty `old` would be found at `start` again and again, without end.
  if (old.IsEmpty()) return *this;
  std::string result;
  size_t start = 0;
  for (size_t at = Find(old); at != npos; at = Find(old, start)) {
    result.append(bytes_, start, at - start).append(replacement.bytes_);
    start = at + old.Size();
  }
  return Text(std::move(result.append(bytes_, start)));
}

std::vector<Text> Text::Split(char separator) const {
  std::vector<Text> pieces;
  if (IsEmpty()) return pieces;
  size_t start = 0;
  for (size_t at = Find(separator); at != npos; at = Find(separator, start)) {
    pieces.push_back(Mid(start, at - start));
    start = at + 1;
  }
  pieces.push_back(Mid(start));
  return pieces;
}

std::vector<Text> Text::Lines() const {
  std::vector<Text> lines;
  for (size_t start = 0; start < Size();) {
    const size_t end = std::min(bytes_.find_first_of("\r\n", start), Size());
    lines.push_back(Mid(start, end - start));
    // Without a break `end` is Size(), where compare is still allowed, and `start` moves past the
    // end. "a\r\n\nb" gives "a", "" and "b".
    start = end + (bytes_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

// Folds case in first bytes only: second bytes that differ like "a" and "A" belong to different
// characters. Bytes compare unsigned, so Chinese sorts after ASCII, and a text sorts after its own
// beginning.
std::weak_ordering CompareText(const Text& left, const Text& right) {
  size_t nextCharacter = 0;
  for (size_t at = 0; at < std::min(left.Size(), right.Size()); ++at) {
    const bool isFirstByte = at == nextCharacter;
    const unsigned char a = isFirstByte ? UpperAscii(left[at]) : left[at];
    const unsigned char b = isFirstByte ? UpperAscii(right[at]) : right[at];
    if (a != b) return a <=> b;
    if (isFirstByte) nextCharacter += std::max(left.CharSizeAt(at), right.CharSizeAt(at));
  }
  return left.Size() <=> right.Size();
}

Text Join(std::span<const Text> pieces, const Text& separator) {
  Text joined;
  for (const Text& piece : pieces) {
    // Compares addresses, not contents, so that a later piece equal to the first still gets its
    // separator.
    if (&piece != pieces.data()) joined += separator;
    joined += piece;
  }
  return joined;
}

std::ostream& operator<<(std::ostream& out, const Text& text) { return out << text.ToUtf8(); }

}  // namespace pq

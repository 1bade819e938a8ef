// The text of the whole system: GBK bytes.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pq {

// Binary data: a file's content, a blob, a packet.
using Bytes = std::string;
using ByteView = std::string_view;

// Sizes, positions and order count bytes, as the stored formats do. Searching, splitting and
// changing case go by whole characters, because the second byte of a character can look like ASCII.
// Only the letters A to Z have a case.
class Text {
 public:
  static constexpr size_t npos = std::string::npos;

  Text() = default;

  static Text FromGbk(std::string_view gbk) { return Text(std::string(gbk)); }
  // What GBK cannot express, and what is not well-formed, becomes "?".
  static Text FromUtf8(std::string_view utf8);
  static Text FromUtf16(std::u16string_view utf16);
  static Text Repeat(char ascii, size_t count) { return Text(std::string(count, ascii)); }

  const std::string& Gbk() const { return bytes_; }
  // A byte that belongs to no character becomes U+FFFD.
  std::string ToUtf8() const;
  std::u16string ToUtf16() const;

  bool IsEmpty() const { return bytes_.empty(); }
  size_t Size() const { return bytes_.size(); }
  char operator[](size_t position) const { return bytes_[position]; }
  // 2 when a double-byte character begins at `position`, else 1.
  size_t CharSizeAt(size_t position) const;

  // Byte ranges, cut to what there is.
  Text Mid(size_t position, size_t count = npos) const;
  Text Left(size_t count) const { return Mid(0, count); }
  Text Right(size_t count) const { return Mid(Size() - std::min(count, Size())); }
  // The longest beginning of at most `maxBytes` that does not end in half a character.
  Text Truncated(size_t maxBytes) const;

  // Byte positions, or npos. `from` must be the beginning of a character.
  size_t Find(const Text& part, size_t from = 0) const;
  size_t Find(char ascii, size_t from = 0) const { return FindAnyOf({&ascii, 1}, from); }
  size_t FindAnyOf(std::string_view ascii, size_t from = 0) const;
  size_t FindLastOf(std::string_view ascii) const;
  bool Contains(const Text& part) const { return Find(part) != npos; }
  bool Contains(char ascii) const { return Find(ascii) != npos; }
  bool StartsWith(const Text& prefix) const { return bytes_.starts_with(prefix.bytes_); }
  bool StartsWith(char ascii) const { return bytes_.starts_with(ascii); }
  bool EndsWith(const Text& suffix) const;

  // The text before or after the first `ascii`; the whole text when it holds none.
  Text Before(char ascii) const { return Left(Find(ascii)); }
  Text After(char ascii) const;

  // Without blanks and control characters at the ends.
  Text Trimmed() const;
  Text TrimmedRight() const;
  Text Upper() const;
  Text Lower() const;
  Text Replaced(const Text& old, const Text& replacement) const;
  // No pieces for an empty text; a separator at the end gives a last, empty piece.
  std::vector<Text> Split(char separator) const;
  // Lines end in CR, LF or both; a break at the very end adds no line.
  std::vector<Text> Lines() const;

  Text& operator+=(const Text& other) {
    bytes_ += other.bytes_;
    return *this;
  }
  Text& operator+=(char byte) {
    bytes_ += byte;
    return *this;
  }
  friend Text operator+(Text left, const Text& right) { return std::move(left += right); }
  friend Text operator+(Text left, char right) { return std::move(left += right); }
  friend bool operator==(const Text&, const Text&) = default;
  friend std::strong_ordering operator<=>(const Text&, const Text&) = default;

 private:
  explicit Text(std::string gbk) : bytes_(std::move(gbk)) {}

  std::string bytes_;
};

using TextList = std::vector<Text>;

// Comparisons without regard to case.
std::weak_ordering CompareText(const Text& left, const Text& right);
inline bool SameText(const Text& left, const Text& right) {
  return left.Size() == right.Size() && std::is_eq(CompareText(left, right));
}
struct LessIgnoringCase {
  bool operator()(const Text& left, const Text& right) const {
    return std::is_lt(CompareText(left, right));
  }
};

Text Join(std::span<const Text> pieces, const Text& separator);

// Writes UTF-8.
std::ostream& operator<<(std::ostream& out, const Text& text);

template <size_t N>
struct Utf8Literal {
  constexpr Utf8Literal(const char (&literal)[N]) { std::copy_n(literal, N, bytes); }
  char bytes[N];
};

// "销售单"_t: a literal of the UTF-8 source, converted on first use. It is never destroyed, so that
// code running while the process exits may still use it.
template <Utf8Literal literal>
const Text& operator""_t() {
  static const Text* const text =
      new Text(Text::FromUtf8({literal.bytes, sizeof literal.bytes - 1}));
  return *text;
}

}  // namespace pq

template <>
struct std::hash<pq::Text> {
  size_t operator()(const pq::Text& text) const { return std::hash<std::string>()(text.Gbk()); }
};

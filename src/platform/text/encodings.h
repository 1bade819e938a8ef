// GBK to and from Unicode. Most code wants Text instead. Safe on any thread.
#pragma once

#include <string>
#include <string_view>

namespace pq::encodings {

inline bool IsGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
inline bool IsGbkTrailByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// 2 when a double-byte character begins at `position`, else 1.
inline size_t GbkCharSize(std::string_view gbk, size_t position) {
  const bool isPair = position + 1 < gbk.size() && IsGbkLeadByte(gbk[position]) &&
                      IsGbkTrailByte(gbk[position + 1]);
  return isPair ? 2 : 1;
}

// Whether the pair of bytes is a character that comes back as the same pair from Unicode. Every
// pair of a lead and a trail byte is, and the tests hold the code table to that.
inline bool IsStableGbkPair(unsigned char lead, unsigned char trail) {
  return IsGbkLeadByte(lead) && IsGbkTrailByte(trail);
}

// Reads the character at `position` and moves past it. U+FFFD for a byte that begins none.
char32_t NextGbkChar(std::string_view gbk, size_t& position);
char32_t NextUtf8Char(std::string_view utf8, size_t& position);

bool IsValidUtf8(std::string_view bytes);
// What follows the byte-order mark of UTF-8; all the bytes when they begin with none.
std::string_view WithoutUtf8Mark(std::string_view bytes);

std::string GbkToUtf8(std::string_view gbk);
std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
std::string Utf16ToGbk(std::u16string_view utf16);

}  // namespace pq::encodings

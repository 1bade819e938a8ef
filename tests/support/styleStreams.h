// Stored styles spelled out byte by byte, not with the stream class that reads them.
#pragma once

#include "platform/text/text.h"

namespace pq::test::streams {

// Writes the low 32 bits of each value, lowest byte first: 0xAA63 becomes 63 AA 00 00, and -1
// becomes four bytes FF.
inline Bytes Ints(std::initializer_list<int64_t> values) {
  Bytes bytes;
  for (const int64_t value : values) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
  }
  return bytes;
}
inline Bytes Flags(std::initializer_list<char> values) { return values; }
inline Bytes Gbk(const char* utf8) { return Text::FromUtf8(utf8).Gbk(); }
// The length counts GBK bytes, not characters: 金额 is written as 4 and then four bytes.
inline Bytes Str(const char* utf8) { return Ints({std::ssize(Gbk(utf8))}) + Gbk(utf8); }
// The bytes must not be longer than the size, because the unsigned subtraction would wrap around.
inline Bytes Padded(const Bytes& bytes, size_t size, char filler) {
  return bytes + Bytes(size - bytes.size(), filler);
}
// Always 256 bytes: a length byte, the text and a filler, so the text may take up to 255. 针打 gives
// a 4, four bytes and 251 question marks.
inline Bytes Block(const char* utf8) {
  return Padded(static_cast<char>(Gbk(utf8).size()) + Gbk(utf8), 256, '?');
}
inline Bytes If(bool condition, const Bytes& bytes) { return condition ? bytes : Bytes(); }

// Bold, underlined 黑体 of 12 points.
inline Bytes Font() {
  // The record takes 60 bytes: five integers, eight single bytes and a name field of 32, of which
  // 黑体 fills four.
  return Ints({-16, 0, 0, 0, 700}) + Flags({0, 1, 0, '\x86', 4, 0, 0, 0}) +
         Padded(Gbk("黑体"), 32, '\0');
}

// One landscape line of one cell.
inline Bytes LegacyLayout(int v, bool longVersion = false,
                          const Bytes& printer = Block("针打") + "?") {
  const bool longStrings = longVersion || v >= 0xAA63;
  const auto name = [&](int since, const char* text) {
    // Long strings are present whatever the version. Otherwise the field is missing before its
    // version: at 0xAA57 the logo is a block and the currency sign is left out.
    return longStrings ? Str(text) : If(v >= since, Block(text));
  };
  // This gives 4 bytes below 0xAA60, 8 from there to 0xAA62 and none from 0xAA63. A long version
  // drops the 8 but not the 4.
  const size_t unused = v < 0xAA60 ? 4 : longStrings ? 0 : 8;
  // The terms stand in the order of the stream. A short version number keeps only its low two
  // bytes, so 0xAA55 starts with 55 AA.
  return Ints({v}).substr(0, longVersion ? 4 : 2) +
         Ints({75, 1123, 794, 38, 42, 45, 49, 10, 11, 12, 13}) + Flags({0}) + Ints({14, 3, 1, 1}) +
         Ints({0, 16, 50, 0, 0, 0, 0, 0}) +                              //
         Ints({5, 0, 38, 120}) + Bytes(32, '\0') + Ints({50, 16, 0}) +   //
         Flags({0}) + Ints({3, 1}) + Flags({1}) + Ints({2, 0}) +         // left, top
         Flags({1}) + Ints({4, 9}) + Flags({1}) + Ints({5, 3}) +         // right, bottom
         If(v != 0xAA55, Ints({2}) + Bytes(unused, '?') + Flags({1})) +  //
         name(0xAA57, "logo.png") + name(0xAA58, "￥") +                 //
         Ints({0x101, 0xFF, 0, 2, 0}) + Str("金额") + Font() + Ints({-1, -1, 0}) +
         If(v >= 0xAA61, Ints({1}) + Flags({0})) + If(v >= 0xAA62, Str("*2")) +  //
         Flags({1}) + Bytes(10100, '?') + Ints({15}) + Flags({1}) + If(v != 0xAA55, Flags({0})) +
         If(v > 0xAA56, Ints({1}) + Block("仓库") + Ints({2, 16, 17, 1}) + Flags({1, 0}) +
                            Ints({4, 0}) + Block("a4") + Ints({1, 18}) + "??" + printer +
                            Flags({1}));
}

}  // namespace pq::test::streams

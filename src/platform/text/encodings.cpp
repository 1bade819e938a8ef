#include "platform/text/encodings.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <type_traits>

namespace pq::encodings {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr size_t kCodeCount = 126 * 190;

// All two-byte codes, read once from iconv's GB18030: its GBK lacks the ranges that hold users' own
// characters. Looking up in a table also guarantees that no four-byte code is ever written.
class CodeTable {
 public:
  CodeTable() {
    std::string codes;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (IsGbkTrailByte(trail)) codes.append({char(lead), char(trail)});
      }
    }
    Convert(codes);
    for (size_t i = 0; i < kCodeCount; ++i) {
      const uint16_t code = uint8_t(codes[2 * i]) << 8 | uint8_t(codes[2 * i + 1]);
      const char32_t character = characters_[i];
      (character < kFirstSupplementary ? basicCodes_[character] : rareCodes_[character]) = code;
    }
  }

  char32_t Character(uint8_t lead, uint8_t trail) const { return characters_[Index(lead, trail)]; }

  // 0 when GBK lacks the character.
  uint16_t Code(char32_t character) const {
    if (character < kFirstSupplementary) return basicCodes_[character];
    const auto found = rareCodes_.find(character);
    return found == rareCodes_.end() ? 0 : found->second;
  }

 private:
  static size_t Index(uint8_t lead, uint8_t trail) {
    return (lead - 0x81) * 190 + trail - (trail < 0x7F ? 0x40 : 0x41);
  }

  void Convert(std::string& codes) {
    const iconv_t converter = iconv_open("WCHAR_T", "GB18030");
    if (converter == iconv_t(-1)) throw std::runtime_error("iconv does not know GB18030");
    char* in = codes.data();
    size_t inLeft = codes.size();
    char* out = reinterpret_cast<char*>(characters_.data());
    size_t outLeft = sizeof characters_;
    iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (inLeft != 0) throw std::runtime_error("iconv does not know all two-byte codes of GB18030");
  }

  std::array<char32_t, kCodeCount> characters_{};
  std::array<uint16_t, kFirstSupplementary> basicCodes_{};
  std::map<char32_t, uint16_t> rareCodes_;
};

const CodeTable& Codes() {
  static const CodeTable* const table = new CodeTable;
  return *table;
}

bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

char32_t NextUtf16Char(std::u16string_view utf16, size_t& position) {
  const char32_t unit = utf16[position++];
  if (!IsSurrogate(unit)) return unit;
  if (unit >= 0xDC00 || position == utf16.size() || utf16[position] >> 10 != 0xDC00 >> 10) {
    return kReplacement;
  }
  return kFirstSupplementary + ((unit - 0xD800) << 10) + (utf16[position++] - 0xDC00);
}

// Returns the end of what it wrote, two bytes at most.
char* WriteGbk(char* out, const CodeTable& codes, char32_t character) {
  if (character < 0x80) {
    *out++ = char(character);
  } else if (const uint16_t code = codes.Code(character)) {
    *out++ = char(code >> 8);
    *out++ = char(code);
  } else {
    *out++ = character == U'\u00A0' ? ' ' : '?';  // Web pages are full of no-break spaces.
  }
  return out;
}

void AppendGbk(std::string& gbk, char32_t character) {
  char bytes[2];
  gbk.append(bytes, WriteGbk(bytes, Codes(), character));
}

void AppendUtf8(std::string& utf8, char32_t character) {
  const int following = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
  constexpr uint8_t kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  utf8 += char(kLeadBits[following] | character >> 6 * following);
  for (int i = following - 1; i >= 0; --i) utf8 += char(0x80 | (character >> 6 * i & 0x3F));
}

void AppendUtf16(std::u16string& utf16, char32_t character) {
  if (character < kFirstSupplementary) {
    utf16 += char16_t(character);
  } else {
    const char32_t offset = character - kFirstSupplementary;
    utf16.append({char16_t(0xD800 + (offset >> 10)), char16_t(0xDC00 + (offset & 0x3FF))});
  }
}

// How many units from `first` on are ASCII. Eight bytes are looked at in one step: documents are
// mostly ASCII.
template <class Unit>
size_t AsciiRun(const Unit* first, const Unit* end) {
  constexpr size_t kPerWord = sizeof(uint64_t) / sizeof(Unit);
  // The bits of each unit in a word that ASCII leaves clear.
  constexpr uint64_t kAbove = sizeof(Unit) == 1 ? 0x8080'8080'8080'8080 : 0xFF80'FF80'FF80'FF80;
  const Unit* unit = first;
  for (uint64_t word = 0; size_t(end - unit) >= kPerWord; unit += kPerWord) {
    std::memcpy(&word, unit, sizeof word);
    if (word & kAbove) break;
  }
  while (unit != end && std::make_unsigned_t<Unit>(*unit) < 0x80) ++unit;
  return unit - first;
}

// Between characters, ASCII stands for itself in all three encodings, so it is copied in runs.
// `room` is what the result will take at most, or about.
template <class Result, auto next, auto append, class View>
Result Transcode(View source, size_t room) {
  Result result;
  result.reserve(room);
  for (size_t position = 0; position < source.size();) {
    const auto first = source.begin() + position;
    if (const size_t count = AsciiRun(source.data() + position, source.data() + source.size())) {
      result.resize(result.size() + count);
      std::copy_n(first, count, result.end() - count);
      position += count;
    } else {
      append(result, next(source, position));
    }
  }
  return result;
}

}  // namespace

char32_t NextGbkChar(std::string_view gbk, size_t& position) {
  const size_t size = GbkCharSize(gbk, position);
  const uint8_t lead = gbk[position];
  position += size;
  if (size == 2) return Codes().Character(lead, gbk[position - 1]);
  if (lead == 0x80) return U'€';  // Code page 936 has this one character outside the GBK ranges.
  return lead < 0x80 ? lead : kReplacement;
}

char32_t NextUtf8Char(std::string_view utf8, size_t& position) {
  const uint8_t lead = utf8[position++];
  if (lead < 0x80) return lead;
  const size_t following = std::countl_one(lead) - 1;
  if (following < 1 || following > 3 || following > utf8.size() - position) return kReplacement;
  char32_t character = lead & (0x3F >> following);
  for (const uint8_t byte : utf8.substr(position, following)) {
    if (byte >> 6 != 2) return kReplacement;
    character = character << 6 | (byte & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (character < kSmallest[following] || character > 0x10FFFF || IsSurrogate(character)) {
    return kReplacement;
  }
  position += following;
  return character;
}

bool IsValidUtf8(std::string_view bytes) {
  for (size_t position = 0; position < bytes.size();) {
    const size_t start = position;
    if (NextUtf8Char(bytes, position) == kReplacement && position == start + 1) return false;
  }
  return true;
}

std::string_view WithoutUtf8Mark(std::string_view bytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return bytes.substr(bytes.starts_with(kMark) ? kMark.size() : 0);
}

std::string GbkToUtf8(std::string_view gbk) {
  return Transcode<std::string, NextGbkChar, AppendUtf8>(gbk, gbk.size());
}

std::u16string GbkToUtf16(std::string_view gbk) {
  return Transcode<std::u16string, NextGbkChar, AppendUtf16>(gbk, gbk.size());
}

std::string Utf8ToGbk(std::string_view utf8) {
  return Transcode<std::string, NextUtf8Char, AppendGbk>(utf8, utf8.size());
}

// A host's documents are large, so this one writes into room made once: a unit beyond ASCII gives
// at most two bytes. A short text is given that much room without counting.
std::string Utf16ToGbk(std::u16string_view utf16) {
  constexpr size_t kShortText = 32;
  const char16_t* const end = utf16.data() + utf16.size();
  size_t room = utf16.size() <= kShortText ? 2 * utf16.size() : utf16.size();
  for (const char16_t* unit = utf16.data(); unit != end && utf16.size() > kShortText; ++unit) {
    unit += AsciiRun(unit, end);
    if (unit == end) break;
    ++room;
  }
  std::string gbk(room, '\0');
  char* out = gbk.data();
  const CodeTable& codes = Codes();
  for (size_t position = 0; position < utf16.size();) {
    const size_t count = AsciiRun(utf16.data() + position, end);
    out = std::transform(utf16.data() + position, utf16.data() + position + count, out,
                         [](char16_t unit) { return char(unit); });
    position += count;
    while (position < utf16.size() && utf16[position] >= 0x80) {
      out = WriteGbk(out, codes, NextUtf16Char(utf16, position));
    }
  }
  gbk.resize(out - gbk.data());
  return gbk;
}

}  // namespace pq::encodings

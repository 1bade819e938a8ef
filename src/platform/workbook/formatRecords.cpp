/*
 * Writes the formatting part of the workbook stream: fonts, number formats, XF records, a style
 * and the palette, in that order. Later records refer to earlier ones by position, so the reserved
 * records written first must agree with the offsets that FontIndex and XfIndex add. The indexes of
 * the number formats are collected while their records are written and looked up again for the XF
 * records.
 */
#include "platform/workbook/formatRecords.h"

namespace pq::workbook {
namespace {

using enum RecordType;
using Kind = NumberFormat::Kind;

// Readers expect the file to begin with this many fonts and styles of their own.
constexpr int kReservedFonts = 4;
constexpr int kReservedStyles = 15;

constexpr int kFirstOwnNumberFormat = 164;
constexpr uint32_t kFirstPaletteIndex = 8;
constexpr uint32_t kSystemForeground = 64;
constexpr uint32_t kSystemBackground = 65;

using NumberFormatIndexes = std::map<NumberFormat, int>;

uint32_t Bits(auto value, int shift) { return static_cast<uint32_t>(value) << shift; }

// Black, position 0, gives 8, and the last of the 56 colours gives 63. That stays below the two
// system colours and fits the seven bits that a colour has in an XF record.
uint32_t ColorIndex(PaletteColor color) {
  return kFirstPaletteIndex + static_cast<uint32_t>(color);
}

void WriteFont(RecordStream& out, const Font& font) {
  // The height is in twentieths of a point: 10 points are stored as 200.
  out.Begin(kFont).U16(font.points * 20);
  out.U16(Bits(font.bold, 0) | Bits(font.italic, 1) | Bits(font.underline, 2) |
          Bits(font.strikeOut, 3));
  out.U16(ColorIndex(font.color)).U16(font.bold ? 700 : 400).U16(/*superscript*/ 0);
  out.U8(font.underline).U8(/*family*/ 0).U8(font.charSet).U8(0).ShortString(font.name);
}

void WriteFonts(RecordStream& out, const std::vector<Font>& fonts) {
  // The count starts at 1 because the first font of the book fills the last reserved place itself.
  for (int i = 1; i < kReservedFonts; ++i) WriteFont(out, fonts.front());
  for (const Font& font : fonts) WriteFont(out, font);
}

// No font has the index 4: the fifth in the file is number 5.
size_t FontIndex(const std::vector<Font>& fonts, const Font& font) {
  // Three copies and the first font fill the indexes 0 to 3, so the font at position 1 is the
  // fifth record and gets 4 + 1 = 5. The first font can use 0, as the copies equal it.
  const size_t position = std::ranges::find(fonts, font) - fonts.begin();
  return position == 0 ? 0 : kReservedFonts + position;
}

Text Pattern(const NumberFormat& format) {
  if (format.kind == Kind::kDate) return "yyyy-m-d"_t;
  const Text& whole = format.kind == Kind::kThousands ? "#,##0"_t : "0"_t;
  return format.decimals == 0 ? whole : whole + '.' + Text::Repeat('0', format.decimals);
}

NumberFormatIndexes WriteNumberFormats(RecordStream& out, const std::vector<CellFormat>& formats) {
  NumberFormatIndexes indexes = {{{Kind::kGeneral}, 0}, {{Kind::kText}, 49}};  // Built in.
  int next = kFirstOwnNumberFormat;
  for (const CellFormat& format : formats) {
    // The insertion fails for a number format that is already in the map, so a record is written,
    // and a number used up, only for a new one.
    if (indexes.emplace(format.number, next).second) {
      out.Begin(kFormat).U16(next++).String(Pattern(format.number));
    }
  }
  return indexes;
}

void WriteLinesAndFill(RecordStream& out, const CellFormat& format) {
  const auto color = [](const Border& border) {
    return border.style == LineStyle::kNone ? 0 : ColorIndex(border.color);
  };
  const Border diagonal{format.diagonalDown || format.diagonalUp ? LineStyle::kThin
                                                                 : LineStyle::kNone};
  const bool isFilled = format.fill != PaletteColor::kWhite;
  // A side without a line has colour 0. A thin black line on the left alone gives 1 | 8 << 16 =
  // 0x00080001.
  out.U32(Bits(format.left.style, 0) | Bits(format.right.style, 4) | Bits(format.top.style, 8) |
          Bits(format.bottom.style, 12) | Bits(color(format.left), 16) |
          Bits(color(format.right), 23) | Bits(format.diagonalDown, 30) |
          Bits(format.diagonalUp, 31));
  out.U32(Bits(color(format.top), 0) | Bits(color(format.bottom), 7) | Bits(color(diagonal), 14) |
          Bits(diagonal.style, 21) | Bits(isFilled, 26));
  // A solid fill shows the foreground colour, so the cell's colour goes there. Without a fill the
  // value is 64 | 65 << 7 = 0x20C0.
  out.U16((isFilled ? ColorIndex(format.fill) : kSystemForeground) | Bits(kSystemBackground, 7));
}

enum class XfUse { kStyle, kCell };

void WriteXf(RecordStream& out, XfUse use, const CellFormat& format, size_t fontIndex,
             int numberFormatIndex) {
  constexpr uint16_t kLockedStyle = 0xFFF5;
  constexpr uint16_t kLockedCellOfNormalStyle = 0x0001;
  constexpr uint8_t kOverridesItsStyle = 0xFC;
  out.Begin(kXf).U16(fontIndex).U16(numberFormatIndex);
  out.U16(use == XfUse::kStyle ? kLockedStyle : kLockedCellOfNormalStyle);
  // The alignments are stored as their enumerators' numbers. Centred both ways with wrapping gives
  // 2 | 8 | 16 = 0x1A.
  out.U8(Bits(format.horzAlign, 0) | Bits(format.wrap, 3) | Bits(format.vertAlign, 4));
  out.U8(/*rotation*/ 0).U8(/*indent*/ 0).U8(use == XfUse::kStyle ? 0 : kOverridesItsStyle);
  WriteLinesAndFill(out, format);
}

void WriteNormalStyle(RecordStream& out) {
  constexpr uint16_t kBuiltInOnFirstXf = 0x8000;
  constexpr uint8_t kNoOutlineLevel = 0xFF;
  out.Begin(kStyle).U16(kBuiltInOnFirstXf).U8(0).U8(kNoOutlineLevel);
}

void WritePalette(RecordStream& out) {
  out.Begin(kPalette).U16(Palette().size());
  for (const Color color : Palette()) out.U32(color.value);
}

}  // namespace

void WriteFormats(RecordStream& out, const Workbook& book) {
  WriteFonts(out, book.Fonts());
  const NumberFormatIndexes numberFormats = WriteNumberFormats(out, book.Formats());
  // These take the XF numbers 0 to 14, so the book's first format becomes 15, as XfIndex computes.
  for (int i = 0; i < kReservedStyles; ++i) WriteXf(out, XfUse::kStyle, {}, 0, 0);
  for (const CellFormat& format : book.Formats()) {
    WriteXf(out, XfUse::kCell, format, FontIndex(book.Fonts(), format.font),
            numberFormats.at(format.number));
  }
  WriteNormalStyle(out);
  WritePalette(out);
}

int XfIndex(FormatId format) { return kReservedStyles + static_cast<int>(format); }

}  // namespace pq::workbook

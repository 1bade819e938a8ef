// How a worksheet cell looks. The enumerations have the numbers that an .xls file stores.
#pragma once

#include <compare>

#include "platform/text/text.h"
#include "platform/workbook/palette.h"

namespace pq::workbook {

struct Font {
  Text name = "宋体"_t;
  int points = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  uint8_t charSet = 134;  // GB2312.
  PaletteColor color = PaletteColor::kBlack;

  friend auto operator<=>(const Font&, const Font&) = default;
};

struct NumberFormat {
  enum class Kind {
    kGeneral,
    kFixed,      // 1234.50
    kThousands,  // 1,234.50
    kDate,       // 2024-3-5, from a DayNumber
    kText,       // What the user types there stays a text.
  };

  Kind kind = Kind::kGeneral;
  int decimals = 0;  // Of kFixed and kThousands.

  friend auto operator<=>(const NumberFormat&, const NumberFormat&) = default;
};

// kGeneral sets texts to the left and numbers to the right.
enum class HorzAlign : uint8_t { kGeneral, kLeft, kCenter, kRight };
enum class VertAlign : uint8_t { kTop, kCenter, kBottom };

enum class LineStyle : uint8_t {
  kNone = 0,
  kThin = 1,
  kMedium = 2,
  kDashed = 3,
  kDotted = 4,
  kThinDashDot = 9,
  kMediumDashDotDot = 12,
};

struct Border {
  LineStyle style = LineStyle::kNone;
  PaletteColor color = PaletteColor::kBlack;

  friend auto operator<=>(const Border&, const Border&) = default;
};

struct CellFormat {
  Font font;
  NumberFormat number;
  HorzAlign horzAlign = HorzAlign::kGeneral;
  VertAlign vertAlign = VertAlign::kBottom;
  bool wrap = false;
  Border left;
  Border top;
  Border right;
  Border bottom;
  // Thin black lines that begin at the top left and at the bottom left corner.
  bool diagonalDown = false;
  bool diagonalUp = false;
  PaletteColor fill = PaletteColor::kWhite;  // White is no fill.

  friend auto operator<=>(const CellFormat&, const CellFormat&) = default;
};

}  // namespace pq::workbook

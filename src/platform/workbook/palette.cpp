/*
 * Holds the fixed table of colours and finds the entry closest to a given colour. A PaletteColor
 * is a position in this table, so the order matters: kBlack and kWhite name the first two entries,
 * and the format records store positions with an offset.
 */
#include "platform/workbook/palette.h"

#include <climits>

namespace pq::workbook {
namespace {

constexpr Color Hex(uint32_t rgb) { return Color::Rgb(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF); }

// The palette of a new workbook, so that cells keep their colours when they are copied to one.
constexpr Color kColors[] = {
    Hex(0x000000), Hex(0xFFFFFF), Hex(0xFF0000), Hex(0x00FF00), Hex(0x0000FF), Hex(0xFFFF00),
    Hex(0xFF00FF), Hex(0x00FFFF), Hex(0x800000), Hex(0x008000), Hex(0x000080), Hex(0x808000),
    Hex(0x800080), Hex(0x008080), Hex(0xC0C0C0), Hex(0x808080), Hex(0x9999FF), Hex(0x993366),
    Hex(0xFFFFCC), Hex(0xCCFFFF), Hex(0x660066), Hex(0xFF8080), Hex(0x0066CC), Hex(0xCCCCFF),
    Hex(0x000080), Hex(0xFF00FF), Hex(0xFFFF00), Hex(0x00FFFF), Hex(0x800080), Hex(0x800000),
    Hex(0x008080), Hex(0x0000FF), Hex(0x00CCFF), Hex(0xCCFFFF), Hex(0xCCFFCC), Hex(0xFFFF99),
    Hex(0x99CCFF), Hex(0xFF99CC), Hex(0xCC99FF), Hex(0xFFCC99), Hex(0x3366FF), Hex(0x33CCCC),
    Hex(0x99CC00), Hex(0xFFCC00), Hex(0xFF9900), Hex(0xFF6600), Hex(0x666699), Hex(0x969696),
    Hex(0x003366), Hex(0x339966), Hex(0x003300), Hex(0x333300), Hex(0x993300), Hex(0x993366),
    Hex(0x333399), Hex(0x333333)};

// The root is not needed to compare distances. The largest result, 3 * 255 * 255 = 195075, fits an
// int.
int SquaredDistance(Color a, Color b) {
  const int red = a.Red() - b.Red();
  const int green = a.Green() - b.Green();
  const int blue = a.Blue() - b.Blue();
  return red * red + green * green + blue * blue;
}

}  // namespace

std::span<const Color> Palette() { return kColors; }

PaletteColor NearestColor(Color color) {
  size_t nearest = 0;
  int least = INT_MAX;
  // The search ends at an exact match. Some colours occur twice, and the first position wins:
  // yellow is at 5 and 26 and gives 5.
  for (size_t i = 0; i < std::size(kColors) && least > 0; ++i) {
    if (const int distance = SquaredDistance(color, kColors[i]); distance < least) {
      least = distance;
      nearest = i;
    }
  }
  return static_cast<PaletteColor>(nearest);
}

}  // namespace pq::workbook

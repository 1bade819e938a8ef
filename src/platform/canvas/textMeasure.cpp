/*
 * Measures and breaks texts by running them through LineBreaker, so that sizes and line breaks
 * come from the same rules. Fractional widths become whole pixels only at the end, in Extent.
 */
#include "platform/canvas/textMeasure.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/textLayout.h"

namespace pq::canvas {
namespace {

// Rounds up so that the text fits, 7.25 giving 8, and caps before the cast, which could not hold a
// larger double.
int Extent(double pixels) {
  return static_cast<int>(std::ceil(std::min<double>(pixels, kMaxTextExtent)));
}

}  // namespace

int LineHeight(const LogFont& font) { return FontMetrics(font).LineHeight(); }

Size MeasureText(const Text& text, const LogFont& font, TextFlow flow, int width) {
  const FontMetrics metrics(font);
  LineBreaker breaker(text, metrics, flow, width);
  double widest = 0;
  // A double, so that the heights of very many lines cannot overflow before Extent caps them.
  double height = 0;
  while (const auto line = breaker.Next()) {
    widest = std::max(widest, line->width);
    height += metrics.LineHeight();
  }
  return {Extent(widest), Extent(height)};
}

// For a width of 100 and an em of 16 this gives 200 / 16 = 12 bytes, or 96 pixels; a thirteenth
// would need 104. A negative width counts as none.
std::optional<size_t> OneLineBytes(const LogFont& font, TextFlow flow, int width) {
  const FontMetrics metrics(font);
  if (!metrics.IsOnGrid() || flow.spacing != 0 || metrics.Em() <= 0) return std::nullopt;
  if (flow.wrap != Wrap::kWords) return SIZE_MAX;
  // On the grid every byte is half an em wide: the rule by which LineBreaker takes a line whole.
  return static_cast<size_t>(std::max(0, width)) * 2 / static_cast<size_t>(metrics.Em());
}

bool HasControlCharacters(std::string_view gbk) {
  return std::ranges::any_of(gbk, [](char byte) { return FontMetrics::IsControl(byte); });
}

TextList BreakLines(const Text& text, const LogFont& font, TextFlow flow, int width) {
  const FontMetrics metrics(font);
  LineBreaker breaker(text, metrics, flow, width);
  TextList lines;
  while (const auto line = breaker.Next()) lines.push_back(Text::FromGbk(line->gbk));
  return lines;
}

}  // namespace pq::canvas

#include "platform/canvas/textMeasure.h"

#include <cmath>

#include "platform/canvas/textLayout.h"

namespace pq::canvas {
namespace {

int Extent(double pixels) {
  return static_cast<int>(std::ceil(std::min<double>(pixels, kMaxTextExtent)));
}

}  // namespace

int LineHeight(const LogFont& font) { return FontMetrics(font).LineHeight(); }

Size MeasureText(const Text& text, const LogFont& font, TextFlow flow, int width) {
  const FontMetrics metrics(font);
  LineBreaker breaker(text, metrics, flow, width);
  double widest = 0;
  double height = 0;
  while (const auto line = breaker.Next()) {
    widest = std::max(widest, line->width);
    height += metrics.LineHeight();
  }
  return {Extent(widest), Extent(height)};
}

TextList BreakLines(const Text& text, const LogFont& font, TextFlow flow, int width) {
  const FontMetrics metrics(font);
  LineBreaker breaker(text, metrics, flow, width);
  TextList lines;
  while (const auto line = breaker.Next()) lines.push_back(Text::FromGbk(line->gbk));
  return lines;
}

}  // namespace pq::canvas

/*
 * Compares a setting's margins with the paper, in millimetres: one function throws when opposite
 * margins leave no room, the other moves margins out of the printer's unprintable strips. The
 * second changes only its own copy of the setting, so the caller has to take the result.
 */
#include "printing/printableArea.h"

#include <cmath>

namespace pq::pqPrinters {

void RequireRoomInsideMargins(const TpqPageSetting& setting) {
  constexpr double kTenthsPerMM = 10;
  const double width = setting.Width / kTenthsPerMM;
  const double height = setting.Height / kTenthsPerMM;
  const double left = setting.Margin(kLeftMargin);
  const double top = setting.Margin(kTopMargin);
  const double right = setting.Margin(kRightMargin);
  const double bottom = setting.Margin(kBottomMargin);
  // A style keeps its margins in whole millimetres.
  const auto sum = [](double one, double other) { return std::lrint(one) + std::lrint(other); };
  // Margins of 104.6 and 104.6 on a paper 210 wide add up to 209.2, but round to 105 + 105 = 210
  // and are refused.
  if (sum(left, right) < width && sum(top, bottom) < height) return;
  throw Exception(Format(
      "页边距之间没有可打印的区域：纸张 %.1f × %.1f 毫米，左右边距 %.1f + %.1f 毫米，上下边距 %.1f + %.1f 毫米"_t,
      width, height, left, right, top, bottom));
}

std::optional<TpqPageSetting> WithPrintableMargins(TpqPageSetting setting,
                                                   const TpqPrinter& printer) {
  constexpr double kMillimetresPerInch = 25.4;
  constexpr double kClearance = 0.5;
  const Point offset = printer.GetPageMetrics().offset;
  const Rect strips = printer.GetOffsets();
  const Point dpi = printer.GetDPI();
  // Indexed by the side constants below, so the order must stay left, top, right, bottom. A strip
  // of 100 pixels at 600 dpi gives 100 * 25.4 / 600 = 4.23 mm.
  const double smallest[] = {
      offset.x * kMillimetresPerInch / dpi.x, offset.y * kMillimetresPerInch / dpi.y,
      strips.right * kMillimetresPerInch / dpi.x, strips.bottom * kMillimetresPerInch / dpi.y};
  bool moved = false;
  for (const int side : {kLeftMargin, kTopMargin, kRightMargin, kBottomMargin}) {
    // A margin equal to the strip stays. With a strip of 4.23 mm, a margin of 4 becomes 4.73.
    if (setting.Margin(side) >= smallest[side]) continue;
    setting.SetMargin(side, smallest[side] + kClearance);
    moved = true;
  }
  return moved ? std::optional(setting) : std::nullopt;
}

}  // namespace pq::pqPrinters

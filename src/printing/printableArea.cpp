#include "printing/printableArea.h"

namespace pq::pqPrinters {

std::optional<TpqPageSetting> WithPrintableMargins(TpqPageSetting setting,
                                                   const TpqPrinter& printer) {
  constexpr double kMillimetresPerInch = 25.4;
  constexpr double kClearance = 0.5;
  const Point offset = printer.GetPageMetrics().offset;
  const Rect strips = printer.GetOffsets();
  const Point dpi = printer.GetDPI();
  const double smallest[] = {
      offset.x * kMillimetresPerInch / dpi.x, offset.y * kMillimetresPerInch / dpi.y,
      strips.right * kMillimetresPerInch / dpi.x, strips.bottom * kMillimetresPerInch / dpi.y};
  bool moved = false;
  for (const int side : {kLeftMargin, kTopMargin, kRightMargin, kBottomMargin}) {
    if (setting.Margin(side) >= smallest[side]) continue;
    setting.SetMargin(side, smallest[side] + kClearance);
    moved = true;
  }
  return moved ? std::optional(setting) : std::nullopt;
}

}  // namespace pq::pqPrinters

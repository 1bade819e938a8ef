// The watermark text: in a corner of a sheet, or as a line of its own on continuous paper.

#include "base/pqUtils.h"
#include "model/coordinates.h"
#include "model/model.h"
#include "printing/pqPrinters.h"

namespace pq::pqModel {
namespace {

constexpr Color kWatermarkColor = Color::Rgb(102, 102, 102);
constexpr int kWatermarkPoints = 9;
constexpr canvas::TextFlow kWrapped{.wrap = canvas::Wrap::kWords};
// Where a watermark that is too wide is broken.
constexpr char kBreakMark = '$';
// What a signature line is higher than its text.
constexpr int kSignatureSpacing = 5;

canvas::LogFont WatermarkFont() {
  return canvas::MakeFont("宋体"_t, kWatermarkPoints, canvas::kGb2312CharSet);
}

Text BrokenToFit(const Text& text, int width) {
  if (canvas::MeasureText(text, WatermarkFont()).width <= width) {
    return text.Replaced(Text::Repeat(kBreakMark, 1), " "_t);
  }
  const size_t mark = text.Find(kBreakMark);
  if (mark == Text::npos) return text;
  size_t rest = mark;
  while (rest + 1 < text.Size() && text[rest] == kBreakMark) ++rest;
  return text.Left(mark) + "\r\n"_t + text.Mid(rest);
}

// The part of the page that the current printer reaches.
Rect ReachableArea(const PageSettings& page) {
  const auto printer = pqPrinters::Printer();
  const Rect strips = printer->GetOffsets();
  const Point dpi = printer->GetDPI();
  const auto pixels = [](int dots, int perInch) {
    return Scaled(dots, kScreenDpi, std::max(perInch, 1));
  };
  return {pixels(strips.left, dpi.x), pixels(strips.top, dpi.y),
          Less(page.PageWidth, pixels(strips.right, dpi.x)),
          Less(page.PageHeight, pixels(strips.bottom, dpi.y))};
}

}  // namespace

void TpqModel::DrawWatermark(canvas::Canvas& canvas, WatermarkTarget target) const {
  if (IsContinuous() || !pqUtils::HasWatermark()) return;
  if (target == WatermarkTarget::kScreen && !pqUtils::ShowPreviewWatermark()) return;
  DrawTextInRect(&canvas, pqUtils::GetWatermarkText());
}

Size TpqModel::DrawTextInRect(canvas::Canvas* canvas, const Text& text) const {
  const Rect area = canvas ? ReachableArea(Page) : Rect{.right = Page.PrintableWidth()};
  const Text shown = BrokenToFit(text, area.Width());
  const Size size = canvas::MeasureText(shown, WatermarkFont(), kWrapped, area.Width());
  if (canvas != nullptr) {
    const Point corner = pqUtils::TopLeftWatermark()
                             ? Point{area.left, area.top}
                             : Point{area.right - size.width, area.bottom - size.height};
    canvas->DrawText({corner.x, corner.y, corner.x + size.width, corner.y + size.height}, shown,
                     WatermarkFont(), {.color = kWatermarkColor, .flow = kWrapped});
  }
  return size;
}

void TpqModel::AddSignatureLine(SignaturePlace place) {
  const bool atTop = place == SignaturePlace::kTop;
  if (!IsContinuous() || !pqUtils::HasWatermark() || pqUtils::TopLeftWatermark() != atTop) return;
  const Text text = pqUtils::GetWatermarkText();
  const Size size = DrawTextInRect(nullptr, text);

  TpqLine& line = AddLine();
  line.Kind = atTop ? TpqLineKind::kHeader : TpqLineKind::kFooter;
  TpqCell& cell = line.AddCell();
  cell.SetLogFont(WatermarkFont());
  cell.SetTextColor(kWatermarkColor);
  cell.SetHorzAlign(atTop ? HorzAlign::kLeft : HorzAlign::kRight);
  cell.SetVertAlign(atTop ? VertAlign::kTop : VertAlign::kBottom);
  for (const Side side : kSides) cell.SetBorder(side, {.visible = false, .width = 0});
  // Without room for the indents the last character would drop to a line of its own.
  cell.SetWidth(size.width + 2 * kCellIndent + 1);
  cell.SetRowHeight(size.height + kSignatureSpacing);
  cell.SetText(text);
}

}  // namespace pq::pqModel

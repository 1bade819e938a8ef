/*
 * Paints a strip that shows how far the header, detail, footer and back cover lines of a style
 * reach. Each paint calls SplitBands first and then reads the four line lists, so the strip keeps
 * no copy of them.
 */
#include "ui/widgets/pqBand.h"

#include <QPainter>

#include "model/coordinates.h"

namespace pq::pqBand {
namespace {

constexpr QColor kBandColor(0xE3, 0xE9, 0xF2);
constexpr int kBandLeft = 6;
constexpr int kCaptionHeight = 12;

}  // namespace

TpqBand::TpqBand(pqModel::TpqTemplate& style) : style_(style) {
  resize(kBandStripWidth, pqModel::PageSettings().PageHeight);
  setFont(canvas::ToQt(canvas::LogFont()));
}

void TpqBand::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  style_.SplitBands();
  PaintBand(painter, style_.HeaderLines(), "页眉");
  PaintBand(painter, style_.DetailLines(), "明细");
  PaintBand(painter, style_.FooterLines(), "页脚");
  PaintBand(painter, style_.BackCoverLines(), "封底");
}

void TpqBand::PaintBand(QPainter& painter, const pqModel::TpqLineList& lines,
                        const QString& caption) const {
  // The first and last lines are read below, so an empty band must leave here.
  if (lines.empty()) return;
  const int top = pqModel::Scaled(lines.front()->LineRect().top, style_.ReportScale, 100);
  const int bottom = pqModel::Scaled(lines.back()->LineRect().bottom, style_.ReportScale, 100);
  // The pixel row that stays white parts it from the band above.
  QRect area(kBandLeft, top + 1, width() - kBandLeft, bottom - top - 1);
  painter.fillRect(area, kBandColor);
  // Only the caption gets the larger area, after the fill: a band from 100 to 105 is coloured 4
  // pixels high, but its caption is centred in 12.
  area.setHeight(std::max(area.height(), kCaptionHeight));
  painter.setPen(Qt::black);
  painter.drawText(area, Qt::AlignCenter, caption);
}

}  // namespace pq::pqBand

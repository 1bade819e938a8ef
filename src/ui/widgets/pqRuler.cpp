#include "ui/widgets/pqRuler.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/core/geometry.h"

namespace pq::pqRuler {
namespace {

constexpr QColor kFrameColor(0xFF, 0xFB, 0xF0);
constexpr QColor kEdgeColor(0xB4, 0xB9, 0xC1);
constexpr QColor kInkColor(0x44, 0x4B, 0x55);
constexpr int kBandInset = 1;
constexpr int kDigitHeight = 8;
// Closer than these, ticks run together and numbers overlap.
constexpr double kLeastTickDistance = 3;
constexpr double kLeastLabelDistance = 24;

struct Graduation {
  double tickDistance;  // Pixels at 100 %.
  int ticksPerLabel;
  double valuePerTick;
};

Graduation GraduationOf(Units units) {
  constexpr double kInch = kScreenDpi;
  constexpr double kCentimetre = kInch / 2.54;
  switch (units) {
    case Units::kPixels:
      return {kInch / 10, 10, kInch / 10};
    case Units::kInches:
      return {kInch / 8, 8, 1.0 / 8};
    case Units::kMetric:
      return {kCentimetre / 5, 5, 2};
    case Units::kMetricFine:
      break;
  }
  return {kCentimetre / 5, 5, 2000};
}

QString LabelOf(double value) {
  const long whole = std::lround(value);
  return whole < 10000 ? QString::number(whole) : QString::number(whole / 1000) + 'k';
}

}  // namespace

TpqDesignerRuler::TpqDesignerRuler(Qt::Orientation orientation) {
  SetVertical(orientation == Qt::Vertical);
  setMouseTracking(true);
  QFont digits = font();
  digits.setPixelSize(9);
  setFont(digits);
}

void TpqDesignerRuler::SetUnits(Units units) {
  if (std::exchange(units_, units) != units) update();
}

void TpqDesignerRuler::SetVertical(bool vertical) {
  vertical_ = vertical;
  setMinimumSize(kRulerThickness, kRulerThickness);
  setMaximumSize(vertical ? kRulerThickness : QWIDGETSIZE_MAX,
                 vertical ? QWIDGETSIZE_MAX : kRulerThickness);
  update();
}

void TpqDesignerRuler::SetOrigin(int origin) {
  if (std::exchange(origin_, origin) != origin) update();
}

void TpqDesignerRuler::SetScale(int percent) {
  if (percent > 0 && std::exchange(scale_, percent) != percent) update();
}

void TpqDesignerRuler::SetMarkerPos(int position) {
  if (!isVisible()) return;
  position = std::clamp(position, 0, Length() - 1);
  if (std::exchange(marker_, position) != position) update();
}

void TpqDesignerRuler::mouseMoveEvent(QMouseEvent* event) {
  SetMarkerPos(vertical_ ? event->pos().y() : event->pos().x());
}

QLine TpqDesignerRuler::Across(int position, int from, int to) const {
  return vertical_ ? QLine(from, position, to, position) : QLine(position, from, position, to);
}

void TpqDesignerRuler::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kFrameColor);
  const QMargins inset =
      vertical_ ? QMargins(kBandInset, 0, kBandInset, 0) : QMargins(0, kBandInset, 0, kBandInset);
  painter.fillRect(rect().marginsRemoved(inset), Qt::white);
  painter.setPen(kEdgeColor);
  painter.drawLine(vertical_ ? rect().topRight() : rect().bottomLeft(), rect().bottomRight());
  painter.setPen(kInkColor);
  PaintTicks(painter);
  if (marker_ < 0) return;
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter.drawLine(Across(marker_, kBandInset, kRulerThickness - kBandInset - 1));
}

void TpqDesignerRuler::PaintTicks(QPainter& painter) const {
  const Graduation graduation = GraduationOf(units_);
  const double distance = graduation.tickDistance * scale_ / 100;
  const int labelEvery =
      graduation.ticksPerLabel *
      static_cast<int>(std::ceil(kLeastLabelDistance / (distance * graduation.ticksPerLabel)));
  const int edge = kRulerThickness - kBandInset - 1;
  for (int tick = std::max(0.0, -origin_ / distance - labelEvery);; ++tick) {
    const int position = origin_ + std::lround(tick * distance);
    if (position >= Length()) return;
    if (tick % labelEvery == 0) {
      painter.drawLine(Across(position, kBandInset + 2, edge));
      PaintLabel(painter, position, LabelOf(tick * graduation.valuePerTick));
    } else if (distance >= kLeastTickDistance || tick % graduation.ticksPerLabel == 0) {
      painter.drawLine(Across(position, edge - 2, edge));
    }
  }
}

void TpqDesignerRuler::PaintLabel(QPainter& painter, int position, const QString& label) const {
  if (!vertical_) return painter.drawText(position + 3, kBandInset + kDigitHeight + 1, label);
  int baseline = position + 2;
  for (const QChar digit : label) {
    baseline += kDigitHeight;
    painter.drawText(kBandInset + 3, baseline, digit);
  }
}

}  // namespace pq::pqRuler

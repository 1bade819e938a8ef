#pragma once

#include <QWidget>

namespace pq::pqRuler {

enum class Units { kPixels, kInches, kMetric, kMetricFine };

inline constexpr int kRulerThickness = 16;

// A scale along one edge of the page, with a marker for the mouse.
class TpqDesignerRuler : public QWidget {
 public:
  explicit TpqDesignerRuler(Qt::Orientation orientation = Qt::Horizontal);

  void SetUnits(Units units);
  void SetVertical(bool vertical);
  // Where along the ruler the page begins; negative once that is scrolled out of sight.
  int Origin() const { return origin_; }
  void SetOrigin(int origin);
  // The page's zoom, in percent.
  void SetScale(int percent);
  // Along the ruler and held to its length; -1 until it is set.
  int MarkerPos() const { return marker_; }
  void SetMarkerPos(int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int Length() const { return vertical_ ? height() : width(); }
  QLine Across(int position, int from, int to) const;
  void PaintTicks(QPainter& painter) const;
  void PaintLabel(QPainter& painter, int position, const QString& label) const;

  bool vertical_ = false;
  Units units_ = Units::kPixels;
  int origin_ = 40;
  int scale_ = 100;
  int marker_ = -1;
};

}  // namespace pq::pqRuler

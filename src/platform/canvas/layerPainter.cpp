/*
 * Turns gathered layers into QPainter calls: a picture alone, or fills, then strokes grouped by
 * pen, then glyph runs. On a screen, boxes and straight lines are rounded in device pixels and
 * mapped back, while on paper they keep their exact coordinates. PaintLayers scales the painter
 * before it constructs LayerPainter, because the constructor captures the device transform that
 * all the rounding relies on.
 */
#include "platform/canvas/layerPainter.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <cmath>

namespace pq::canvas {
namespace {

constexpr double kItalicSlant = 0.21;
// Where a glyph is struck again to look bold, in ems: so near that readers of a PDF find it once.
constexpr QPointF kBoldStrikes[] = {{0.04, 0}, {0.02, -0.016}};

// In widths of the pen.
QList<qreal> DashesOf(PenStyle style) {
  switch (style) {
    case PenStyle::kDash:
      return {6, 3};
    case PenStyle::kDot:
      return {1, 2};
    case PenStyle::kDashDot:
      return {6, 2, 1, 2};
    case PenStyle::kDashDotDot:
      return {6, 2, 1, 2, 1, 2};
    case PenStyle::kSolid:
      break;
  }
  return {};
}

QRectF RectOf(const Box& box) { return {box.left, box.top, box.Width(), box.Height()}; }

// The run's clip, closed beyond the reach of its glyphs where it is open.
Box FiniteClip(const GlyphRun& run, double em) {
  // The run needs a clip and at least one origin. Since y grows downwards, origins at y 100 and
  // 120 with an em of 16 limit the clip to 68 through 136.
  const auto [highest, lowest] = std::ranges::minmax(run.origins, {}, &GlyphRun::Origin::y);
  return run.key.clip->Intersection({-HUGE_VAL, highest.y - 2 * em, HUGE_VAL, lowest.y + em});
}

class LayerPainter {
 public:
  LayerPainter(QPainter& painter, Surface surface, const FontOfRun& fontOf)
      : painter_(painter), fontOf_(fontOf) {
    const QTransform toDevice = painter.deviceTransform();
    // A transform without an inverse leaves toDevice_ empty, since Snapped has to map its result
    // back.
    if (surface == Surface::kScreen && toDevice.isInvertible()) toDevice_ = toDevice;
  }

  void Paint(const Layer& layer) {
    if (layer.FillPicture()) {
      painter_.drawImage(Snapped(layer.Fills().front()), layer.FillPicture()->Image());
      return;
    }
    const QColor color(layer.InkColor().Red(), layer.InkColor().Green(), layer.InkColor().Blue());
    for (const Box& fill : layer.Fills()) painter_.fillRect(Snapped(fill), color);
    PaintStrokes(layer.Strokes(), color);
    // Glyphs take their colour from the pen, and PaintStrokes may have left a dashed or wide one.
    if (!layer.Runs().empty()) painter_.setPen(QPen(color, 1, Qt::SolidLine, Qt::FlatCap));
    for (const GlyphRun& run : layer.Runs()) PaintRun(run);
  }

 private:
  // A line's thickness is rounded apart from its place, so that equal lines look equal at any zoom.
  QRectF Snapped(const Box& box, double lineWidth = 0) const {
    if (!toDevice_) return RectOf(box);
    const QRectF exact = toDevice_->mapRect(RectOf(box).adjusted(0, 0, -lineWidth, -lineWidth));
    const double thickness =
        lineWidth > 0 ? std::max(1.0, std::round(lineWidth * std::abs(toDevice_->m11()))) : 0;
    const QPointF corner(std::round(exact.left()), std::round(exact.top()));
    const QSizeF size(std::round(exact.right()) - corner.x() + thickness,
                      std::round(exact.bottom()) - corner.y() + thickness);
    // At least one device pixel remains, so a thin fill cannot vanish. The result goes back to
    // painter units because the painter applies its transform again.
    return toDevice_->inverted().mapRect(QRectF(corner, size.expandedTo({1, 1})));
  }

  void PaintStrokes(std::vector<Stroke> strokes, const QColor& color) {
    const auto penOf = [](const Stroke& stroke) { return std::pair(stroke.width, stroke.style); };
    // Sorting a copy brings equal pens together, so that one drawLines call serves each pen.
    std::ranges::stable_sort(strokes, {}, penOf);
    for (auto next = strokes.begin(); next != strokes.end();) {
      const Stroke& first = *next;
      QList<QLineF> lines;
      for (; next != strokes.end() && penOf(*next) == penOf(first); ++next) {
        lines.append(CenterLine(*next));
      }
      // The flat cap also sets the pen apart from a new painter's, which never reaches a PDF.
      QPen pen(color, Thickness(first.width), Qt::SolidLine, Qt::FlatCap);
      // The pattern replaces the solid style and grows with the pen: a dash of 6 and 3 at width 2
      // is 12 units of ink and 6 of gap.
      if (first.style != PenStyle::kSolid) pen.setDashPattern(DashesOf(first.style));
      painter_.setPen(pen);
      painter_.drawLines(lines);
    }
  }

  // The box shrinks to a point inside Snapped, which leaves just the rounded thickness: width 1 at
  // zoom 1.5 is 2 device pixels, or 1.33 units.
  double Thickness(double width) const { return Snapped({0, 0, width, width}, width).width(); }

  QLineF CenterLine(const Stroke& stroke) const {
    if (stroke.IsSlanted()) {
      // The half pixel takes the line through the centres of the pixels that its ends name.
      return QLineF(stroke.from.x, stroke.from.y, stroke.to.x, stroke.to.y).translated(0.5, 0.5);
    }
    const QRectF band = Snapped(stroke.Bounds(), stroke.width);
    const QPointF center = band.center();
    return stroke.IsHorizontal() ? QLineF(band.left(), center.y(), band.right(), center.y())
                                 : QLineF(center.x(), band.top(), center.x(), band.bottom());
  }

  void PaintRun(const GlyphRun& run) {
    const GlyphForm& form = run.key.form;
    // With y pointing down, the negative shear leans glyphs to the right: a point 10 above the
    // baseline moves by 2.1. The squeeze must not be zero, or there is no inverse.
    const QTransform shape(form.squeeze, 0, form.imitatesItalic ? -kItalicSlant : 0, 1, 0, 0);
    const QTransform unshape = shape.inverted();
    std::vector<QPointF> positions;
    positions.reserve(run.origins.size());
    for (const auto [x, y] : run.origins) {
      // Undoes the shape for the origins, so that only the outlines are distorted. With a squeeze
      // of 0.5, x 30 becomes 60 here and is painted at 30 again.
      positions.emplace_back(unshape.m11() * x + unshape.m21() * y, y);
    }
    const QRawFont& font = fontOf_(form.font);
    QGlyphRun glyphs;
    glyphs.setRawFont(font);
    // QGlyphRun does not copy raw data, so both arrays must outlive the draw calls and hold
    // equally many entries.
    glyphs.setRawData(run.glyphs.data(), positions.data(), static_cast<int>(positions.size()));

    const bool changesState = run.key.clip || !shape.isIdentity();
    if (changesState) painter_.save();
    // The clip is set before the shape, or it would be squeezed and slanted with the glyphs.
    if (run.key.clip)
      painter_.setClipRect(Snapped(FiniteClip(run, font.pixelSize())), Qt::IntersectClip);
    if (!shape.isIdentity()) painter_.setTransform(shape, true);
    painter_.drawGlyphRun({}, glyphs);
    if (form.imitatesBold) {
      for (const QPointF offset : kBoldStrikes) {
        painter_.drawGlyphRun(offset * font.pixelSize(), glyphs);
      }
    }
    if (changesState) painter_.restore();
  }

  QPainter& painter_;
  const FontOfRun& fontOf_;
  std::optional<QTransform> toDevice_;  // Only on a screen.
};

}  // namespace

void PaintLayers(QPainter& painter, Surface surface, double scale, std::span<const Layer> layers,
                 const FontOfRun& fontOf) {
  painter.save();
  painter.scale(scale, scale);
  painter.setBrush(Qt::NoBrush);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
  LayerPainter layerPainter(painter, surface, fontOf);
  for (const Layer& layer : layers) layerPainter.Paint(layer);
  painter.restore();
}

}  // namespace pq::canvas

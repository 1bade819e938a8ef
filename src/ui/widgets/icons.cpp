/*
 * Turns the path strings of the icon layers into Qt drawings. MakeIcon wraps a DrawnIcon, which
 * holds nothing but the Icon value; each paint looks up the layers, parses their paths anew and
 * scales them to the rectangle asked for.
 */
#include "ui/widgets/icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <sstream>

#include "ui/widgets/iconShapes.h"

namespace pq::ui {
namespace {

QPointF ReadPoint(std::istream& in) {
  double x = 0;
  double y = 0;
  in >> x >> y;
  return {x, y};
}

// Z takes no point, M and L take one, and the rest take two. A letter that is not tested for here
// is drawn as an oval, so a new command needs its own test above the last line.
void ReadCommand(std::istream& in, char command, QPainterPath& path) {
  if (command == 'Z') return path.closeSubpath();
  const QPointF first = ReadPoint(in);
  if (command == 'M') return path.moveTo(first);
  if (command == 'L') return path.lineTo(first);
  const QPointF second = ReadPoint(in);
  if (command == 'Q') return path.quadTo(first, second);
  if (command == 'R') return path.addRect(QRectF(first, second));
  path.addEllipse(QRectF(first, second));
}

QPainterPath ParsePath(const char* commands) {
  std::istringstream in(commands);
  // Keeps "9.5" readable whatever the global locale is, even one with a decimal comma.
  in.imbue(std::locale::classic());
  QPainterPath path;
  for (char command = 0; in >> command;) ReadCommand(in, command, path);
  return path;
}

class DrawnIcon final : public QIconEngine {
 public:
  explicit DrawnIcon(Icon icon) : icon_(icon) {}

  QIconEngine* clone() const override { return new DrawnIcon(icon_); }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    // The factor 1.0 forces floating-point division: 30 pixels give a scale of 1.5, not 1.
    painter->scale(1.0 * rect.width() / kIconSize.width(),
                   1.0 * rect.height() / kIconSize.height());
    painter->translate(0.5, 0.5);  // Whole coordinates then lie in the middle of a pixel.
    if (mode == QIcon::Disabled) painter->setOpacity(0.3);
    for (const IconLayer& layer : LayersOf(icon_)) {
      const IconPaint& paint = layer.paint;
      painter->setPen(
          QPen(QColor(paint.line), paint.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter->setBrush(QColor::fromRgba(paint.fill));
      painter->drawPath(ParsePath(layer.path));
    }
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap result(size);
    // A new pixmap has undefined contents, and the layers do not cover all of it.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paint(&painter, result.rect(), mode, state);
    return result;
  }

 private:
  Icon icon_;
};

}  // namespace

QIcon MakeIcon(Icon icon) { return QIcon(new DrawnIcon(icon)); }

}  // namespace pq::ui

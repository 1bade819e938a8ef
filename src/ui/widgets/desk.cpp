#include "ui/widgets/desk.h"

#include <QPainter>

namespace pq::ui {

void PaintDesk(QPainter& painter, const QRect& page) {
  constexpr int kDrop = 2;
  painter.save();
  painter.fillRect(painter.window(), kDeskColor);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  // Rings that all begin at the page's edge, so that the shadow is darkest there.
  for (int reach = 1; reach <= kShadowWidth - kDrop; ++reach) {
    painter.setPen(QPen(QColor(0, 0, 0, 10), 2 * reach, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawRect(page.adjusted(1, kDrop, -1, kDrop - 1));
  }
  painter.restore();
}

}  // namespace pq::ui

// The neutral ground that a page lies on.
#pragma once

#include <QColor>

class QPainter;
class QRect;

namespace pq::ui {

inline constexpr QColor kDeskColor(0xD5, 0xD9, 0xDF);
// How far the shadow reaches beyond the page.
inline constexpr int kShadowWidth = 8;

// Fills all that `painter` covers, and draws the shadow of a page that lies at `page`.
void PaintDesk(QPainter& painter, const QRect& page);

}  // namespace pq::ui

#pragma once

#include <QScrollArea>
#include <functional>

namespace pq::fuPreview {

// Scrolls a page that lies at the top of a desk, centred where there is room.
class PageBox : public QScrollArea {
 public:
  // Takes `page`, which sets its own size. `onClick` hears of each left click that the page does
  // not take, and may throw.
  PageBox(QWidget* page, std::function<void()> onClick);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace pq::fuPreview

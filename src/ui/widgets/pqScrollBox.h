#pragma once

#include <QScrollArea>
#include <QScrollBar>
#include <functional>

#include "ui/widgets/form.h"

namespace pq::pqScrollBox {

// A scroll area that tells when it has scrolled. The handlers may throw.
class TpqScrollBox : public QScrollArea {
 public:
  TpqScrollBox() {
    Forward(horizontalScrollBar(), OnHScroll);
    Forward(verticalScrollBar(), OnVScroll);
  }

  std::function<void()> OnHScroll;
  std::function<void()> OnVScroll;

 private:
  void Forward(QScrollBar* bar, const std::function<void()>& handler) {
    ui::Connect(bar, &QScrollBar::valueChanged, &alive_, [&handler] { ui::Notify(handler); });
  }

  QObject alive_;  // Ends the connections before the handlers die; the bars outlive both.
};

}  // namespace pq::pqScrollBox

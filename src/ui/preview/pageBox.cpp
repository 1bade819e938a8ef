#include "ui/preview/pageBox.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/crash/crashReporter.h"
#include "ui/widgets/desk.h"

namespace pq::fuPreview {
namespace {

constexpr int kGapAroundPage = 10;
constexpr int kScrollStep = 37;

class Desk : public QWidget {
 public:
  Desk(QWidget* page, std::function<void()> onClick) : page_(*page), onClick_(std::move(onClick)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kGapAroundPage, kGapAroundPage, kGapAroundPage, kGapAroundPage);
    layout->addWidget(page, 0, Qt::AlignHCenter | Qt::AlignTop);
    page->installEventFilter(this);
  }

 protected:
  // The shadow lies outside the page, so Qt does not know that it moves along.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) update();
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    ui::PaintDesk(painter, page_.geometry());
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) crash::Guard(onClick_);
  }

 private:
  const QWidget& page_;
  std::function<void()> onClick_;
};

}  // namespace

PageBox::PageBox(QWidget* page, std::function<void()> onClick) {
  setFrameShape(NoFrame);
  setWidgetResizable(true);
  setWidget(new Desk(page, std::move(onClick)));
  verticalScrollBar()->setSingleStep(kScrollStep);
  horizontalScrollBar()->setSingleStep(kScrollStep);
}

void PageBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Home) {
    verticalScrollBar()->triggerAction(QScrollBar::SliderToMinimum);
  } else if (event->key() == Qt::Key_End) {
    verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
  } else {
    QScrollArea::keyPressEvent(event);
  }
}

}  // namespace pq::fuPreview

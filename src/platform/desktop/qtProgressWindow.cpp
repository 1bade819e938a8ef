#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <chrono>
#include <thread>

#include "platform/desktop/application.h"
#include "platform/desktop/desktops.h"
#include "platform/text/qtText.h"

namespace pq::desktop {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class TfmProgressor final : public QFrame {
 public:
  TfmProgressor()
      : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                            Qt::WindowDoesNotAcceptFocus) {
    setObjectName("fmProgressor");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setWindowOpacity(200 / 255.0);
    setFixedWidth(295);
    setMinimumHeight(65);

    auto* const picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
    lbMain_->setTextFormat(Qt::PlainText);
    lbMain_->setWordWrap(true);
    lbMain_->setStyleSheet("color: navy; font-weight: bold; font-size: 12px");
    pbMain_->setFixedHeight(17);
    pbMain_->setTextVisible(false);

    auto* const row = new QHBoxLayout;
    row->setSpacing(9);
    row->addWidget(picture);
    row->addWidget(lbMain_, 1);
    auto* const column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    column->addLayout(row, 1);
    column->addWidget(pbMain_);
  }

  void Display(const Text& caption, int min, int max, int position) {
    lbMain_->setText(ToQt(caption));
    // An empty range would make the bar run to and fro.
    pbMain_->setRange(min, std::max(max, min + 1));
    pbMain_->setValue(std::clamp(position, min, pbMain_->maximum()));
    resize(width(), heightForWidth(width()));
    if (!isVisible()) Appear();
  }

 private:
  void Appear() {
    move(screen()->geometry().center() - rect().center());
    owner_ = QApplication::activeModalWidget();
    PlaceAboveOwner(*this);
    show();
    // The work that follows may block, and the window cannot be painted before it is mapped.
    for (const auto end = Clock::now() + 50ms;
         !windowHandle()->isExposed() && Clock::now() < end;) {
      std::this_thread::sleep_for(1ms);
      KeepWindowsPainted();
    }
  }

  // Staying on top, it would cover a box that waits for the user. The next step brings it back.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked && QApplication::activeModalWidget() != owner_) {
      hide();
    }
    return QFrame::event(event);
  }

  QLabel* lbMain_ = new QLabel;
  QProgressBar* pbMain_ = new QProgressBar;
  const QWidget* owner_ = nullptr;  // The modal window, if any, whose work this shows.
};

// Lets one thing through and then nothing for a while.
class Throttle {
 public:
  bool IsDue() const { return Clock::now() >= next_; }
  void Rest() { next_ = Clock::now() + 50ms; }

 private:
  Clock::time_point next_;
};

class QtProgressWindow final : public ProgressWindow {
 public:
  void Show() override {
    EnsureApplication();
    if (!form_) form_ = std::make_unique<TfmProgressor>();
    Refresh();
  }

  void Hide() override {
    if (!form_) return;
    form_.reset();
    KeepWindowsPainted();
  }

  void SetCaption(const Text& caption) override {
    caption_ = caption;
    RefreshWhenDue(captions_);
  }

  void SetProgress(int min, int max, int position) override {
    min_ = min;
    max_ = max;
    position_ = position;
    RefreshWhenDue(steps_);
  }

 private:
  void RefreshWhenDue(Throttle& throttle) {
    if (!form_ || !throttle.IsDue()) return;
    Refresh();
    throttle.Rest();
  }

  void Refresh() {
    form_->Display(caption_, min_, max_, position_);
    KeepWindowsPainted();
    steps_.Rest();
  }

  std::unique_ptr<TfmProgressor> form_;  // While shown.
  Text caption_ = "正在执行数据处理，请稍等"_t;
  int min_ = 0;
  int max_ = 0;
  int position_ = 0;
  // Apart, so that a new caption shows at once, however recent the last step.
  Throttle captions_;
  Throttle steps_;
};

}  // namespace

std::unique_ptr<ProgressWindow> NewQtProgressWindow() {
  return std::make_unique<QtProgressWindow>();
}

}  // namespace pq::desktop

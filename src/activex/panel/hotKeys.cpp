#include "activex/panel/hotKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>
#include <QWidget>

#include "foundation/vlLog.h"
#include "platform/desktop/application.h"

namespace pq::fuOCXReport {
namespace {

constinit HotKeys* holder = nullptr;

std::optional<HotKey> HotKeyOf(const QKeyEvent& event) {
  if (event.modifiers() != Qt::NoModifier) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_F7:
      return HotKey::kPrint;
    case Qt::Key_F8:
      return HotKey::kPreview;
    case Qt::Key_F9:
      return HotKey::kDesign;
    case Qt::Key_Escape:
      return HotKey::kClose;
    default:
      return std::nullopt;
  }
}

// Also true of a list that the key has just closed, while the event still climbs through it.
bool IsInPopup(const QObject* target) {
  const auto* const widget = qobject_cast<const QWidget*>(target);
  return widget != nullptr && widget->window()->windowType() == Qt::Popup;
}

}  // namespace

class HotKeys::Filter final : public QObject {
 public:
  // Never destroyed: a handler that it has called may release the last panel.
  static Filter* Instance() {
    static Filter* const filter = new Filter;
    return filter;
  }

  bool eventFilter(QObject* target, QEvent* event) override {
    const bool isPress = event->type() == QEvent::KeyPress;
    if (holder == nullptr || (!isPress && event->type() != QEvent::ShortcutOverride)) return false;
    const auto& press = static_cast<const QKeyEvent&>(*event);
    const std::optional<HotKey> key = HotKeyOf(press);
    if (!key) return false;
    if (!isPress) isStrokeWanted_ = !IsInPopup(target) && holder->isWanted_(*key);
    if (!isStrokeWanted_) return false;
    if (!isPress) {
      event->accept();  // It comes again as a key press, instead of firing a shortcut of the host.
      return true;
    }
    // A key that is held down must not print the bill over and over.
    if (press.isAutoRepeat()) return true;
    QToolTip::hideText();
    const auto handler = holder->handler_;
    handler(*key);
    return true;
  }

 private:
  // Decided when a stroke is announced, because an open list closes on that, before the key press.
  bool isStrokeWanted_ = false;
};

void HotKeys::RegisterHotKeys() {
  try {
    if (!desktop::CanShowWindows()) return;
    desktop::EnsureApplication();
    qApp->installEventFilter(Filter::Instance());
    holder = this;
  } catch (const std::exception& error) {
    vlLog::GetLog().LogError(MessageOf(error));
  }
}

void HotKeys::UnregisterHotKeys() {
  if (holder != this) return;
  holder = nullptr;
  if (QCoreApplication::instance() != nullptr) qApp->removeEventFilter(Filter::Instance());
}

}  // namespace pq::fuOCXReport

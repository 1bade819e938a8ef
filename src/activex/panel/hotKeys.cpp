#include "activex/panel/hotKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "foundation/vlLog.h"
#include "platform/desktop/application.h"

namespace pq::fuOCXReport {
namespace {

constinit HotKeys* holder = nullptr;

struct HostKey {
  desktop::KeySymbol symbol;
  HotKey key;
  const char* name;
};

constexpr HostKey kHostKeys[] = {
    {0xffc4, HotKey::kPrint, "F7"},
    {0xffc5, HotKey::kPreview, "F8"},
    {0xffc6, HotKey::kDesign, "F9"},
    {0xff1b, HotKey::kClose, "Esc"},
};

const HostKey* HostKeyOf(desktop::KeySymbol symbol) {
  const auto* const found = std::ranges::find(kHostKeys, symbol, &HostKey::symbol);
  return found != std::end(kHostKeys) ? found : nullptr;
}

// Qt gives us the keys of these itself.
bool IsQtWindowOfOurs(uintptr_t window) {
  const QWindowList windows = QGuiApplication::allWindows();
  return std::ranges::any_of(windows, [&](const QWindow* own) {
    return own->winId() == window && own->type() != Qt::ForeignWindow;
  });
}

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
    if (holder != nullptr && holder != this && holder->hostGrab_) {
      holder->hostGrab_->SetWanted(false);
    }
    holder = this;
    if (hostGrab_) hostGrab_->SetWanted(true);
  } catch (const std::exception& error) {
    vlLog::GetLog().LogError(MessageOf(error));
  }
}

void HotKeys::UnregisterHotKeys() {
  if (holder != this) return;
  holder = nullptr;
  if (hostGrab_) hostGrab_->SetWanted(false);
  if (QCoreApplication::instance() != nullptr) qApp->removeEventFilter(Filter::Instance());
}

void HotKeys::WatchHostWindow(uintptr_t window) {
  hostGrab_.reset();
  if (window == 0 || !desktop::CanShowWindows()) return;
  try {
    desktop::EnsureApplication();
    if (IsQtWindowOfOurs(window)) return;
    std::vector<desktop::KeySymbol> keys;
    for (const HostKey& entry : kHostKeys) keys.push_back(entry.symbol);
    const auto refused = [](desktop::KeySymbol symbol) {
      const Text name = Text::FromUtf8(HostKeyOf(symbol)->name);
      vlLog::GetLog().LogError(Format("热键 %s 已被其他程序占用，面板不能使用它"_t, name));
    };
    hostGrab_ = std::make_unique<desktop::KeyGrab>(
        static_cast<desktop::WindowHandle>(window), std::move(keys),
        [this](desktop::KeySymbol key) { Press(key); }, refused);
    if (holder == this) hostGrab_->SetWanted(true);
  } catch (const std::exception& error) {
    vlLog::GetLog().LogError(MessageOf(error));
  }
}

void HotKeys::Press(desktop::KeySymbol symbol) {
  const HostKey* const entry = HostKeyOf(symbol);
  if (holder != this || entry == nullptr || !isWanted_(entry->key)) return;
  QToolTip::hideText();
  const auto handler = handler_;
  handler(entry->key);
}

}  // namespace pq::fuOCXReport

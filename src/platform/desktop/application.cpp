#include "platform/desktop/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QThread>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/crash/crashReporter.h"
#include "platform/desktop/desktops.h"
#include "platform/desktop/x11.h"
#include "platform/text/qtText.h"

namespace pq::desktop {
namespace {

constinit thread_local bool isWorker = false;
constinit std::mutex creation;

// Null also when the host's application is of a kind that has no widgets.
QApplication* WidgetApplication() {
  return qobject_cast<QApplication*>(QCoreApplication::instance());
}

bool IsUnseen(const QString& platform) {
  return platform.startsWith("offscreen") || platform.startsWith("minimal");
}

// Qt would end the process when it next handled the events of a server that has gone.
bool HasLostItsDisplay(const QApplication& application) {
  const auto* const x = application.nativeInterface<QNativeInterface::QX11Application>();
  return x != nullptr && x11::IsBroken(x->connection());
}

void SpeakChinese(QApplication& application) {
  auto* const translator = new QTranslator(&application);
  if (translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
  QFont font;
  font.setFamilies({"Noto Sans CJK SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei"});
  font.setPixelSize(13);
  QApplication::setFont(font);
}

// Qt's warnings mean nothing to a host that never asked for Qt. Its debug messages come only when
// somebody has switched them on.
void WriteQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg && type != QtDebugMsg && !crash::IsDebuggerAttached()) return;
  std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

void QuietenQtUnlessTheHostListens() {
  const QtMessageHandler hosts = qInstallMessageHandler(nullptr);
  const QtMessageHandler standard = qInstallMessageHandler(WriteQtMessage);
  if (hosts != standard) qInstallMessageHandler(hosts);
}

// Puts back what making an application changes in the process.
class HostSettings {
 public:
  HostSettings() {
    if (const char* id = std::getenv(kStartupId)) startupId_ = id;
  }
  ~HostSettings() {
    std::setlocale(LC_ALL, locale_.c_str());
    if (startupId_) setenv(kStartupId, startupId_->c_str(), /*overwrite=*/0);
  }

 private:
  static constexpr char kStartupId[] = "DESKTOP_STARTUP_ID";

  std::string locale_ = std::setlocale(LC_ALL, nullptr);
  std::optional<std::string> startupId_;
};

// Never destroyed: the other library and the batch worker may use it until the process ends.
void MakeApplication() {
  // The display may have gone since it answered, and without a second choice Qt would abort.
  static const char* arguments[] = {program_invocation_short_name, "-platform",
                                    HasDisplay() ? "xcb;offscreen" : "offscreen", nullptr};
  static int count = std::size(arguments) - 1;
  const HostSettings kept;
  QuietenQtUnlessTheHostListens();
  QApplication::setAttribute(Qt::AA_DisableSessionManager);
  static auto* const application = new QApplication(count, const_cast<char**>(arguments));
  QApplication::setQuitOnLastWindowClosed(false);
  SpeakChinese(*application);
}

// Qt's stand-in for the host's window, which lives as long as `user`. Null when there is none.
QWindow* AdoptOwnerWindow(QObject& user) {
  if (OwnerWindow() == 0 || QApplication::platformName() != "xcb") return nullptr;
  if (QWidget* const widget = QWidget::find(OwnerWindow())) return widget->window()->windowHandle();
  if (!x11::WindowExists(OwnerWindow())) return nullptr;
  QWindow* const owner = QWindow::fromWinId(OwnerWindow());
  if (owner != nullptr) owner->QObject::setParent(&user);
  return owner;
}

// Qt names the owner to the window manager only for dialogs, which some managers will not maximise,
// and takes the hint off any other window as it shows it. So that one gets it once it is up.
class OwnerHint final : public QObject {
 public:
  explicit OwnerHint(QWindow& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && window_.isExposed() && window_.transientParent()) {
      x11::KeepAbove(window_.winId(), window_.transientParent()->winId());
      window_.removeEventFilter(this);
    }
    return false;
  }

 private:
  QWindow& window_;
};

// While it lives, nothing that the user does reaches a window, so that no click starts an operation
// inside the running one. Timers only wait: they fire again.
class InputBarrier final : public QObject {
 public:
  InputBarrier() { qApp->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Timer:
        return OwnerWindow() != 0;
      case QEvent::Close:
        if (event->spontaneous()) event->ignore();
        return event->spontaneous();
      case QEvent::ShortcutOverride:
        event->accept();
        return true;
      default:
        return event->isInputEvent() || event->type() == QEvent::Shortcut;
    }
  }
};

}  // namespace

bool HasDisplay() {
  if (QCoreApplication::instance() != nullptr) {
    const QApplication* const application = WidgetApplication();
    return application != nullptr && !IsUnseen(QApplication::platformName()) &&
           !HasLostItsDisplay(*application);
  }
  return !IsUnseen(qEnvironmentVariable("QT_QPA_PLATFORM")) && x11::DisplayAnswers();
}

void FailWithoutDisplay() { throw ENoDisplay("此操作需要打开窗口，但当前没有可用的图形界面"_t); }

void EnsureApplication() {
  const std::lock_guard lock(creation);
  if (QCoreApplication::instance() == nullptr) MakeApplication();
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    throw Exception("宿主程序的 QCoreApplication 不能绘图，请改用 QApplication"_t);
  }
}

void RequireWindows() {
  if (CanShowWindows()) EnsureApplication();
  // Asked again, because only making the application proves that the display is still there.
  if (!CanShowWindows()) FailWithoutDisplay();
}

void PlaceAboveOwner(QWidget& window) {
  // Closing a window of ours must not end a host that has none open.
  window.setAttribute(Qt::WA_QuitOnClose, false);
  if (window.parentWidget() != nullptr) return;
  QWidget* active = QApplication::activeModalWidget();
  if (active == nullptr) active = QApplication::activeWindow();
  QWindow* const owner =
      active && active != &window ? active->windowHandle() : AdoptOwnerWindow(window);
  if (owner == nullptr) return;
  window.createWinId();
  window.windowHandle()->setTransientParent(owner);
  if (window.windowType() == Qt::Window && QApplication::platformName() == "xcb") {
    new OwnerHint(*window.windowHandle());
  }
}

bool IsHostThread() {
  if (isWorker) return false;
  const QCoreApplication* const application = QCoreApplication::instance();
  return application == nullptr || application->thread() == QThread::currentThread();
}

void MarkWorkerThread() { isWorker = true; }

void KeepWindowsPainted() {
  if (!IsHostThread() || WidgetApplication() == nullptr || !HasDisplay()) return;
  const InputBarrier barrier;
  QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

void QuitApplication() { QCoreApplication::quit(); }

void SetWidgetEnabled(QWidget& widget, bool enabled) { widget.setEnabled(enabled); }

void SetTextProperty(QObject& object, const char* property, const Text& text) {
  if (object.property(property).typeId() == QMetaType::QString) {
    object.setProperty(property, ToQt(text));
  }
}

}  // namespace pq::desktop

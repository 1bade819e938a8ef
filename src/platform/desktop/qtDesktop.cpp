#include <sys/wait.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>

#include "platform/core/scope.h"
#include "platform/desktop/application.h"
#include "platform/desktop/desktops.h"
#include "platform/desktop/x11.h"
#include "platform/files/files.h"
#include "platform/text/qtText.h"

namespace pq::desktop {
namespace {

// By the exit codes that xdg-open documents.
Text OpenerFailure(int exitCode) {
  constexpr int kFileMissing = 2;
  constexpr int kNoProgram = 3;
  if (exitCode == kFileMissing) return SystemErrorText(ENOENT);
  if (exitCode == kNoProgram) return "没有能打开它的程序"_t;
  return Format("打开它的程序出错（退出码 %d）"_t, exitCode);
}

QMessageBox::Icon IconOf(Icon icon) {
  switch (icon) {
    case Icon::kQuestion:
      return QMessageBox::Question;
    case Icon::kWarning:
      return QMessageBox::Warning;
    case Icon::kError:
      return QMessageBox::Critical;
    default:
      return QMessageBox::Information;
  }
}

QMessageBox::StandardButtons ButtonsOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::kYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case Buttons::kYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

// A box sizes itself to its text and buttons, and the window manager then cuts a longer title
// short. So its width also allows for the title and for what stands beside it in the title bar: an
// icon and three buttons.
void MakeRoomForTitle(QMessageBox& window) {
  constexpr int kTitleBarExtras = 160;
  const int needed =
      window.fontMetrics().horizontalAdvance(window.windowTitle()) * 5 / 4 + kTitleBarExtras;
  auto* const grid = qobject_cast<QGridLayout*>(window.layout());
  if (grid == nullptr) return;
  grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// Qt wraps a long line of a box at any character, which may cut a Chinese word in two. Such a line
// is broken after its last punctuation mark that leaves the first part short enough, when there is
// one; else Qt wraps it as before.
QString BrokenAtPunctuation(QString line, const QFontMetrics& metrics) {
  constexpr int kLineWidth = 360;  // Pixels; what Qt gives a box's text before it wraps, and less.
  static const QString kMarks = "，。；：！？、";
  QString broken;
  while (metrics.horizontalAdvance(line) > kLineWidth) {
    qsizetype end = 0;
    for (qsizetype at = 0; at + 1 < line.size(); ++at) {
      if (metrics.horizontalAdvance(line.left(at + 1)) > kLineWidth) break;
      if (kMarks.contains(line[at])) end = at + 1;
    }
    if (end == 0) break;
    broken += line.left(end) + '\n';
    line.remove(0, end);
  }
  return broken + line;
}

QString BoxText(const Text& text, const QFontMetrics& metrics) {
  QStringList lines;
  for (const Text& line : text.Lines()) lines.append(BrokenAtPunctuation(ToQt(line), metrics));
  return lines.join('\n');
}

std::unique_ptr<QMessageBox> MakeBox(const MessageBox& box) {
  auto window = std::make_unique<QMessageBox>(IconOf(box.icon), ToQt(box.title), QString(),
                                              ButtonsOf(box.buttons));
  // Messages quote outside data, which must not be taken for markup.
  window->setTextFormat(Qt::PlainText);
  window->setText(BoxText(box.text, window->fontMetrics()));
  window->setAttribute(Qt::WA_QuitOnClose, false);
  MakeRoomForTitle(*window);
  // The host's application may lack Qt's Chinese texts.
  for (const auto& [which, caption] : {std::pair{QMessageBox::Ok, "确定"},
                                       {QMessageBox::Cancel, "取消"},
                                       {QMessageBox::Yes, "是(&Y)"},
                                       {QMessageBox::No, "否(&N)"}}) {
    if (QAbstractButton* const button = window->button(which)) button->setText(caption);
  }
  if (box.aboveAll) {
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
  } else {
    PlaceAboveOwner(*window);
  }
  return window;
}

// Under the arrow, even in the middle of a busy operation.
int RunModal(QDialog& dialog) {
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const OnExit restore(QApplication::restoreOverrideCursor);
  return dialog.exec();
}

QStringList NameFilters(const Text& filter) {
  const TextList parts = filter.Split('|');
  QStringList filters;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    const QString name = ToQt(parts[i].Before('(').Trimmed());
    filters << name + " (" + ToQt(parts[i + 1]).replace("*.*", "*").replace(';', ' ') + ')';
  }
  return filters;
}

// The first extension of "Name (*.a *.b)".
QString SuffixOf(const QString& nameFilter) {
  return nameFilter.section("(*.", 1).section(')', 0, 0).section(' ', 0, 0);
}

std::optional<Path> ChooseFile(const FileDialog& request, QFileDialog::AcceptMode mode) {
  RequireWindows();
  QFileDialog dialog(nullptr, ToQt(request.title), QFile::decodeName(request.start.c_str()));
  dialog.setNameFilters(NameFilters(request.filter));
  dialog.setAcceptMode(mode);
  if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
  if (!request.defaultExtension.IsEmpty()) {
    const QString fallback = ToQt(request.defaultExtension).section('.', -1);
    dialog.setDefaultSuffix(fallback);
    QObject::connect(&dialog, &QFileDialog::filterSelected,
                     [&dialog, fallback](const QString& filter) {
                       const QString suffix = SuffixOf(filter);
                       dialog.setDefaultSuffix(suffix.isEmpty() ? fallback : suffix);
                     });
  }
  PlaceAboveOwner(dialog);
  if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

// The server leaves the pointer out of its pictures.
void DrawPointer(QPixmap& picture, QPoint at) {
  constexpr QPoint kArrow[] = {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {10, 18}, {7, 11}, {12, 11}};
  QPainter painter(&picture);
  painter.translate(at);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawPolygon(kArrow, std::size(kArrow));
}

std::optional<WidgetInfo> Describe(const QWidget* widget) {
  if (widget == nullptr) return std::nullopt;
  // A line edit's displayText hides a password.
  const QVariant shown = widget->property("displayText");
  const QString text = widget->isWindow()
                           ? widget->windowTitle()
                           : (shown.isValid() ? shown : widget->property("text")).toString();
  return WidgetInfo{FromQt(text), FromQt(widget->objectName()),
                    Text::FromUtf8(widget->metaObject()->className())};
}

class Windowed final : public Desktop {
  bool CanShowWindows() override { return true; }

  Answer Ask(const MessageBox& box) override {
    EnsureApplication();
    if (!HasDisplay()) return HeadlessDesktop().Ask(box);
    switch (RunModal(*MakeBox(box))) {
      case QMessageBox::Ok:
        return Answer::kOk;
      case QMessageBox::Yes:
        return Answer::kYes;
      case QMessageBox::No:
        return Answer::kNo;
      default:
        return HarmlessAnswer(box.buttons);
    }
  }

  std::optional<Path> ChooseFileToOpen(const FileDialog& dialog) override {
    return ChooseFile(dialog, QFileDialog::AcceptOpen);
  }

  std::optional<Path> ChooseFileToSave(const FileDialog& dialog) override {
    return ChooseFile(dialog, QFileDialog::AcceptSave);
  }

  std::unique_ptr<ProgressWindow> NewProgressWindow() override { return NewQtProgressWindow(); }

  void SetCursor(Cursor cursor) override {
    // Without an application no window of ours could show it.
    const bool busy = cursor == Cursor::kHourGlass && QCoreApplication::instance() != nullptr;
    if (busy == std::exchange(busy_, busy)) return;
    if (busy) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  }

  void Open(const Path& path, const OpenFailed& failed) override {
    // Absolute, so that the name can be taken neither for an option nor for an address.
    const Path target = std::filesystem::absolute(files::Resolve(path));
    if (!files::IsFile(target) && !files::IsFolder(target)) {
      throw Exception(SystemErrorText(ENOENT));
    }
    // xdg-open tells by its exit status what went wrong, often only once the program has ended.
    StartDetached({"xdg-open", target}, [failed](int status) {
      if (!failed || !WIFEXITED(status) || WEXITSTATUS(status) == 0) return;
      failed(OpenerFailure(WEXITSTATUS(status)));
    });
  }

  void Start(const std::vector<std::string>& command) override { StartDetached(command); }

  std::optional<Bytes> Screenshot(int quality) override {
    EnsureApplication();
    QScreen* const screen = QApplication::primaryScreen();
    const QRect all = screen->virtualGeometry();
    const QPoint corner = all.topLeft() - screen->geometry().topLeft();
    QPixmap picture = screen->grabWindow(0, corner.x(), corner.y(), all.width(), all.height());
    if (picture.isNull()) return std::nullopt;
    DrawPointer(picture, QCursor::pos() - all.topLeft());
    QBuffer jpeg;
    if (!picture.save(&jpeg, "JPEG", quality)) return std::nullopt;
    return jpeg.data().toStdString();
  }

  Focus CurrentFocus() override {
    return {Describe(QApplication::activeWindow()), Describe(QApplication::focusWidget())};
  }

  WindowHandle ForegroundWindow() override {
    return x11::DisplayAnswers() ? x11::ActiveWindow() : 0;
  }

  bool busy_ = false;
};

}  // namespace

Desktop& QtDesktop() {
  static Desktop* const desktop = new Windowed;
  return *desktop;
}

void PostBox(const MessageBox& box) {
  QCoreApplication* const application = QCoreApplication::instance();
  if (application == nullptr || !HasDisplay()) return;
  const auto show = [box] {
    QMessageBox* const window = MakeBox(box).release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Above a modal window, only another modal one can be closed.
    window->setModal(QApplication::activeModalWidget() != nullptr);
    window->show();
  };
  QMetaObject::invokeMethod(application, show, Qt::QueuedConnection);
}

}  // namespace pq::desktop

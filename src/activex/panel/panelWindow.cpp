/*
 * Shows the report panel as a Qt frame of buttons, a style list and a version label, and turns
 * what the user does there into Commands. Clicks, keys and choices in the list end in
 * Widget::Issue, which calls the handler that was given to Open. PanelWindow holds the widget
 * through a QPointer, so its methods notice when the widget has gone, be it through Close or with
 * its parent. Open replaces a panel that is still there.
 */
#include "activex/panel/panelWindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <map>

#include "platform/desktop/application.h"
#include "platform/text/qtText.h"

namespace pq::fuOCXReport {
namespace {

constexpr int kPanelWidth = 176;
constexpr int kButtonHeight = 30;
constexpr QColor kPanelColor(239, 235, 222);
constexpr std::chrono::milliseconds kFocusDelay{100};

void SetColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
  QPalette colors = widget.palette();
  colors.setColor(role, color);
  widget.setPalette(colors);
}

}  // namespace

class PanelWindow::Widget final : public QFrame {
 public:
  explicit Widget(Handler handler) : handler_(std::move(handler)) {
    setObjectName("TfmOCXReport");
    setWindowTitle("报表设计器");
    // Without this, closing the panel as the last window could make Qt end the whole application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A child widget otherwise lets its parent's background show, and the colour set next would
    // not be painted.
    setAutoFillBackground(true);
    SetColor(*this, QPalette::Window, kPanelColor);
    setFixedWidth(kPanelWidth);

    auto* column = new QVBoxLayout(this);
    column->addWidget(NewButton(Command::kPrint, "btnPrint", "开始打印", "快捷键F7"));
    column->addWidget(NewButton(Command::kPreview, "btnPreview", "打印预览", "快捷键F8"));
    column->addWidget(NewButton(Command::kDesign, "btnDesign", "自定义编辑", "快捷键F9"));
    column->addWidget(NewStyleList());
    column->addWidget(NewButton(Command::kExportData, "btnExportData", "导出数据", {}));
    column->addWidget(NewButton(Command::kClose, "btnClose", "退出", "快捷键ESC"));
    column->addWidget(NewVersionLabel());

    buttons_[Command::kPrint]->setDefault(true);
    // With `this` as context, Qt drops the call if the panel is destroyed within the delay. The
    // test for visibility covers a panel that is retired but not yet deleted.
    QTimer::singleShot(kFocusDelay, this, [this] {
      if (isVisible() && isEnabled()) buttons_[Command::kPrint]->setFocus();
    });
  }

  void Show(const PanelContent& content) {
    lbVersion_->setText(ToQt(content.version));
    lbVersion_->setToolTip(ToQt(content.versionHint));
    // Refilling the list issues no kChooseStyle, because QComboBox emits activated only for a
    // choice by the user.
    cbStyle_->clear();
    for (const Text& name : content.styleNames) cbStyle_->addItem(ToQt(name));
    cbStyle_->setCurrentIndex(content.styleIndex);
    buttons_[Command::kExportData]->setEnabled(content.canExport);
  }

  // A window that belongs to a Qt widget of this process becomes an ordinary parent. Another one
  // is wrapped in a QWindow that takes in the panel's native window, and 0 leaves the panel on its
  // own. Setting a parent hides a widget, so Open shows it afterwards.
  void PlaceIn(uintptr_t parent) {
    if (QWidget* const hostWidget = QWidget::find(parent)) {
      setParent(hostWidget);
    } else if (QWindow* const foreign = parent != 0 ? QWindow::fromWinId(parent) : nullptr) {
      // Nothing else owns the wrapper from fromWinId, so it is tied to the life of the panel.
      connect(this, &QObject::destroyed, foreign, &QObject::deleteLater);
      // windowHandle() is null until the native window exists.
      createWinId();
      windowHandle()->setParent(foreign);
    }
    // The wrapped version label makes the height depend on its text, which is why Open fills in
    // the content before it calls this.
    setFixedHeight(heightForWidth(kPanelWidth));
    if (parent != 0) move(0, 0);
  }

  // It may be in the midst of one of its own events, so it is only put out of use here.
  void Retire() {
    // Issue does nothing with an empty handler, so events that arrive before the deletion reach no
    // one.
    handler_ = {};
    hide();
    deleteLater();
  }

  int SelectedStyle() const { return cbStyle_->currentIndex(); }
  // The command must have a button: at() throws std::out_of_range for kChooseStyle and
  // kShowVersion.
  bool IsEnabled(Command command) const { return buttons_.at(command)->isEnabled(); }

 private:
  QPushButton* NewButton(Command command, const char* name, const QString& caption,
                         const QString& hint) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setToolTip(hint);
    // This lets a focused button take Enter itself. Otherwise the key would pass on to
    // keyPressEvent, and Enter on the preview button would print.
    button->setAutoDefault(true);
    button->setMinimumHeight(kButtonHeight);
    connect(button, &QPushButton::clicked, this, [this, command] { Issue(command); });
    return buttons_[command] = button;
  }

  QComboBox* NewStyleList() {
    cbStyle_->setObjectName("cbStyle");
    cbStyle_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbStyle_->setMinimumHeight(kButtonHeight);
    connect(cbStyle_, &QComboBox::activated, this, [this] { Issue(Command::kChooseStyle); });
    return cbStyle_;
  }

  QLabel* NewVersionLabel() {
    lbVersion_->setObjectName("lbVersion");
    lbVersion_->setAlignment(Qt::AlignCenter);
    lbVersion_->setWordWrap(true);
    lbVersion_->setCursor(Qt::PointingHandCursor);
    SetColor(*lbVersion_, QPalette::WindowText, Qt::blue);
    return lbVersion_;
  }

  void Issue(Command command) const {
    // Calls a copy, because the handler may close the panel, and Retire then empties handler_
    // while the call is still running.
    if (const Handler handler = handler_) handler(command);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) return Issue(Command::kClose);
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isEnter) return buttons_[Command::kPrint]->click();
    QFrame::keyPressEvent(event);
  }

  // Clicks on the label arrive here too.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  // A press that is dragged off the panel before the release does not count as a click.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) {
      Issue(Command::kShowVersion);
    }
  }

  Handler handler_;
  std::map<Command, QPushButton*> buttons_;
  // Both are made without a parent. The layout hands them to this frame, which then deletes them.
  QComboBox* const cbStyle_ = new QComboBox;
  QLabel* const lbVersion_ = new QLabel;
};

PanelWindow::PanelWindow() = default;

PanelWindow::~PanelWindow() { Close(); }

void PanelWindow::Open(uintptr_t parent, const PanelContent& content, Handler handler) {
  Close();
  // Qt aborts the process when a QWidget is made without a QApplication, so this must come before
  // the widget.
  desktop::RequireWindows();
  widget_ = new Widget(std::move(handler));
  widget_->Show(content);
  widget_->PlaceIn(parent);
  widget_->show();
}

void PanelWindow::Close() {
  if (widget_) widget_->Retire();
  // The retired widget lives on until the event loop deletes it, so the pointer would not become
  // null by itself yet.
  widget_.clear();
}

void PanelWindow::Show(const PanelContent& content) {
  if (widget_) widget_->Show(content);
}

int PanelWindow::SelectedStyle() const { return widget_ ? widget_->SelectedStyle() : -1; }

bool PanelWindow::IsEnabled(Command command) const {
  return !widget_ || widget_->IsEnabled(command);
}

bool PanelWindow::IsBlocked() const {
  if (QApplication::activePopupWidget() != nullptr) return true;
  const QWidget* const modal = QApplication::activeModalWidget();
  // A modal window does not block the panel if it is the panel or one of its parents. A closed
  // panel has no such chain and counts as blocked by whichever modal window is active.
  for (const QWidget* owner = widget_; owner != nullptr; owner = owner->parentWidget()) {
    if (owner == modal) return false;
  }
  return modal != nullptr;
}

Size PanelWindow::Extent() const {
  return widget_ ? Size{widget_->width(), widget_->height()} : Size{};
}

void CloseEngineForms() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  QToolTip::hideText();
  for (const char* name : {"TfmPreview", "TfmDesign"}) {
    // Fetched anew for each name, since closing a form may delete widgets and leave dead pointers
    // in an older list.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto form = std::find_if(windows.begin(), windows.end(), [&](const QWidget* window) {
      return window->isVisible() && window->objectName() == name;
    });
    if (form != windows.end()) (*form)->close();
  }
}

}  // namespace pq::fuOCXReport

#include "ui/widgets/form.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTimer>

#include "platform/desktop/application.h"
#include "ui/widgets/pqSpinEdit.h"

namespace pq::ui {
namespace {

// Called for the base class's argument, because no widget may be made before the application.
Qt::WindowFlags RequireWindowOf(Form::Kind kind) {
  desktop::RequireWindows();
  return kind == Form::Kind::kDialog ? Qt::Dialog : Qt::Window;
}

}  // namespace

void Later(QObject* context, std::function<void()> handler) {
  QTimer::singleShot(0, context, [run = std::move(handler)] { crash::Guard(run); });
}

void Notify(const std::function<void()>& handler) {
  if (handler) crash::Guard(handler);
}

Text FromQtLines(QString lines) { return FromQt(lines.replace('\n', "\r\n")); }

QPushButton* NewButton(const char* name, const QString& caption, QObject* context,
                       std::function<void()> handler) {
  auto* button = New<QPushButton>(name, caption);
  Connect(button, &QPushButton::clicked, context, std::move(handler));
  return button;
}

QLabel* LabelFor(QWidget* control, const QString& caption) {
  auto* label = new QLabel(caption);
  label->setBuddy(control);
  return label;
}

QGroupBox* Group(const QString& caption, QLayout* content, const char* name) {
  auto* group = New<QGroupBox>(name, caption);
  group->setLayout(content);
  return group;
}

QWidget* Panel(QLayout* content, const char* name) {
  auto* panel = New<QWidget>(name);
  panel->setLayout(content);
  return panel;
}

void KeepRoomWhenHidden(QWidget& control) {
  QSizePolicy policy = control.sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  control.setSizePolicy(policy);
}

Form::Form(const char* className, const QString& caption, Kind kind)
    : QDialog(nullptr, RequireWindowOf(kind)), kind_(kind) {
  setObjectName(className);
  setWindowTitle(caption);
  setWindowIcon(MakeIcon(Icon::kProduct));
  // Closing one of our windows must not end a host that happens to show none of its own.
  setAttribute(Qt::WA_QuitOnClose, false);
}

bool Form::ShowModal() {
  if (kind_ == Kind::kDialog && layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
  desktop::PlaceAboveOwner(*this);
  return exec() == Accepted;
}

void Form::done(int result) {
  bool mayClose = false;
  crash::Guard([&] { mayClose = FormCloseQuery(result == Accepted); });
  if (mayClose) QDialog::done(result);
}

bool Form::CheckNumbers() {
  return std::ranges::all_of(findChildren<QAbstractSpinBox*>(), [](QAbstractSpinBox* box) {
    auto* const edit = dynamic_cast<pqSpinEdit::TpqSpinEdit*>(box);
    return edit == nullptr || edit->CheckValue();
  });
}

QPushButton* Form::NewButton(const char* name, const QString& caption,
                             std::function<void()> handler) {
  QPushButton* button = ui::NewButton(name, caption, this, std::move(handler));
  button->setAutoDefault(kind_ == Kind::kDialog);
  return button;
}

QAction* Form::NewAction(const char* name, const QString& caption, std::function<void()> handler,
                         const QKeySequence& shortcut) {
  auto* action = New<QAction>(name, caption, this);
  action->setShortcut(shortcut);
  On(action, &QAction::triggered, std::move(handler));
  addAction(action);
  return action;
}

QBoxLayout* Form::SetContent(QLayout* content, const Buttons& buttons) {
  QPushButton* ok = NewButton(buttons.okName, buttons.okCaption, [this] { accept(); });
  QPushButton* cancel = NewButton(buttons.cancelName, buttons.cancelCaption, [this] { reject(); });
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);

  auto* whole = new QVBoxLayout(this);
  whole->addLayout(content);
  whole->addSpacing(6);
  whole->addLayout(row);
  ok->setDefault(true);
  return row;
}

QBoxLayout* Form::SetContent(QWidget* content) {
  auto* alone = new QVBoxLayout;
  alone->addWidget(content);
  return SetContent(alone);
}

bool Form::event(QEvent* event) {
  bool handled = true;
  crash::Guard([&] { handled = QDialog::event(event); });
  return handled;
}

void Form::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  crash::Guard([this] { FormShow(); });
  if (std::exchange(activated_, true)) return;
  Later(this, [this] {
    if (isWindow()) {
      raise();
      activateWindow();
    }
    FormActivate();
  });
}

void Form::keyPressEvent(QKeyEvent* event) {
  if (kind_ == Kind::kDialog) return QDialog::keyPressEvent(event);
  event->ignore();
}

}  // namespace pq::ui

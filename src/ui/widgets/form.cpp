#include "ui/widgets/form.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTimer>

#include "platform/desktop/application.h"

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

QPushButton* Form::NewButton(const char* name, const QString& caption,
                             std::function<void()> handler) {
  auto* button = New<QPushButton>(name, caption);
  button->setAutoDefault(false);
  On(button, &QPushButton::clicked, std::move(handler));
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
  cancel->setAutoDefault(true);  // Enter on the focused Cancel button must not mean OK.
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

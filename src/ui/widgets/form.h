// What all windows have in common.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "platform/core/geometry.h"
#include "platform/crash/crashReporter.h"
#include "platform/text/qtText.h"
#include "ui/widgets/icons.h"

class QAction;
class QBoxLayout;
class QGroupBox;

namespace pq::ui {

// A new control under its object name. The layout or parent that it is given to owns it.
template <class Control, class... Arguments>
Control* New(const char* name, Arguments&&... arguments) {
  auto* control = new Control(std::forward<Arguments>(arguments)...);
  control->setObjectName(name);
  return control;
}

// Calls `handler`, which takes no arguments, at each signal while `context` lives. A failure is
// shown and logged, and never reaches Qt's event loop.
template <class Sender, class Signal>
void Connect(Sender* sender, Signal signal, QObject* context, std::function<void()> handler) {
  QObject::connect(sender, signal, context, [run = std::move(handler)] { crash::Guard(run); });
}

// Runs `handler`, guarded likewise, once the event at hand is done with.
void Later(QObject* context, std::function<void()> handler);

// Calls a handler that may be unset, guarded likewise.
void Notify(const std::function<void()>& handler);

inline QColor ToQColor(Color color) { return {color.Red(), color.Green(), color.Blue()}; }
// The text of an edit of several lines, with line breaks as styles store them.
Text FromQtLines(QString lines);

// In a dialog, Enter presses it in place of the default button while it has the focus.
QPushButton* NewButton(const char* name, const QString& caption, QObject* context,
                       std::function<void()> handler);
// A caption whose "&" key moves the focus to `control`.
QLabel* LabelFor(QWidget* control, const QString& caption);
// A captioned frame around `content`.
QGroupBox* Group(const QString& caption, QLayout* content, const char* name = "");
// A plain widget around `content`, as the page of a tab.
QWidget* Panel(QLayout* content, const char* name = "");
// Keeps a window from changing its size as the control comes and goes.
void KeepRoomWhenHidden(QWidget& control);

// A modal window, made on the stack for one use. Without a display, making one throws.
class Form : public QDialog {
 public:
  enum class Kind {
    kDialog,  // As large as its controls need. Escape cancels, Enter presses the default button.
    kWindow,  // Sized by the user, and deaf to both keys.
  };

  // True when it was closed with OK.
  bool ShowModal();

  void done(int result) override;

 protected:
  // `className`, such as "TfmPreview", becomes the object name.
  Form(const char* className, const QString& caption, Kind kind = Kind::kDialog);

  // Each may throw: the failure is shown, and a form that was closing stays open.
  virtual void FormShow() {}      // Each time before the window appears.
  virtual void FormActivate() {}  // Once, after it has appeared.
  virtual bool FormCloseQuery(bool accepted) { return !accepted || CheckNumbers(); }

  // Enter and the "&" keys close a dialog without leaving the edit that has the focus. This
  // corrects a number that is out of range, tells the user, and then gives false.
  bool CheckNumbers();

  template <class Sender, class Signal>
  void On(Sender* sender, Signal signal, std::function<void()> handler) {
    Connect(sender, signal, this, std::move(handler));
  }

  QPushButton* NewButton(const char* name, const QString& caption, std::function<void()> handler);
  // An action of this window; its shortcut works whether or not a menu shows it.
  QAction* NewAction(const char* name, const QString& caption, std::function<void()> handler,
                     const QKeySequence& shortcut = {});

  struct Buttons {
    const char* okName = "btnOk";
    const char* okCaption = "确定(&O)";
    const char* cancelName = "btnCancel";
    const char* cancelCaption = "取消(&C)";
  };
  // Lays the form out as `content` above its OK and Cancel buttons. Returns the row of buttons, for
  // those that a form adds to it.
  QBoxLayout* SetContent(QLayout* content, const Buttons& buttons);
  QBoxLayout* SetContent(QLayout* content) { return SetContent(content, Buttons()); }
  QBoxLayout* SetContent(QWidget* content);

  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const Kind kind_;
  bool activated_ = false;
};

}  // namespace pq::ui

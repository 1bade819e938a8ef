// Plays the user in the real forms, off screen.
#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "support/scriptedDesktop.h"

namespace pq::test {

// Announce each form before the call that opens it. A form that was not announced, or is still open
// after its script, fails the test and is closed. When PQ_SCREENSHOTS names a folder, each form is
// saved there as a picture when it opens.
class FormDriver : public QObject {
 public:
  using Script = std::function<void(QWidget& form)>;

  FormDriver();
  ~FormDriver() override;

  void WhenShown(const QString& className, Script script);

  // Answers the message boxes and the file dialogs.
  ScriptedDesktop desktop{ScriptedDesktop::Windows::kOffscreen};

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Play(QWidget& form);

  std::deque<std::pair<QString, Script>> expected_;
};

// The control or action of that object name.
template <class T = QWidget>
T& Find(const QObject& form, const char* name) {
  T* const found = form.findChild<T*>(name);
  if (found == nullptr) throw std::runtime_error(std::string("no control named ") + name);
  return *found;
}

// Each first turns to the tab that holds the control, and throws when the user could not reach it.
void Click(QWidget& form, const char* button);
// Replaces the text of an edit, by keys and, for Chinese, through an input method.
void Enter(QWidget& form, const char* edit, const QString& text);
// Chooses the item of a combo box or list that begins with `text`.
void Choose(QWidget& form, const char* list, const QString& text);
void Trigger(QWidget& form, const char* action);

// On a real display with a window manager (virtualDisplay.h): moves the pointer over the control
// and presses the left button through the X server, as a person does. With kTogether the press and
// the release reach the program in one batch, as from a quick tap on a busy machine.
enum class Press { kApart, kTogether };
void ClickWithMouse(QWidget& form, const char* control, Press press = Press::kApart);
// The same at `point` of `control`.
void ClickWithMouseAt(QWidget& control, QPoint point, Press press = Press::kApart);
// Types `keys` ("ctrl+z") through the X server into the form's window, once it has the focus.
void PressWithKeyboard(QWidget& form, const std::string& keys);

// Types into a widget at its caret.
void Type(QWidget& widget, const QString& text);
// The text of a label, button, edit or combo box, in UTF-8.
std::string TextOf(QWidget& form, const char* control);
// Saves the picture NAME.png when PQ_SCREENSHOTS names a folder.
void Screenshot(QWidget& widget, const QString& name);

}  // namespace pq::test

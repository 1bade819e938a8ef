/*
 * Drives real Qt dialogs from a test. An application-wide event filter notices top-level dialogs
 * as the program shows them, and Play runs the script announced for each, which calls the free
 * functions below to click, type and choose. These look controls up by object name and throw when
 * one is missing; Play turns the exception into a test failure and hides the dialog. Some helpers
 * send QTest events straight to a widget, while those for a real display go through xdotool and
 * then wait until the program has heard the input.
 */
#include "support/formDriver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "platform/desktop/application.h"

namespace pq::test {
namespace {

void Require(bool condition, const char* name, const std::string& complaint) {
  if (!condition) throw std::runtime_error(name + (' ' + complaint));
}

// Turns each tab widget that has the control somewhere below one of its pages, so tabs within tabs
// work too. The pending events run before the checks, because a page just turned to may still have
// to be laid out.
QWidget& Reach(QWidget& form, const char* name) {
  QWidget& control = Find(form, name);
  for (QTabWidget* tabs : form.findChildren<QTabWidget*>()) {
    for (int page = 0; page < tabs->count(); ++page) {
      if (tabs->widget(page)->isAncestorOf(&control)) tabs->setCurrentIndex(page);
    }
  }
  QApplication::processEvents();
  Require(control.isVisible(), name, "is hidden");
  Require(control.isEnabled(), name, "is disabled");
  return control;
}

// Relies on the default flags of match: the first item that starts with `text`, whatever its case.
// With the items "A4 small" and "A4" in that order, "A4" gives row 0, so pass enough of the text
// to tell the items apart.
int IndexOfItem(const QAbstractItemModel& items, const char* list, const QString& text) {
  const QModelIndexList found = items.match(items.index(0, 0), Qt::DisplayRole, text);
  Require(!found.isEmpty(), list, "has no item " + text.toStdString());
  return found.front().row();
}

// Counts the mouse buttons that the program has heard of, pressed and released.
class MouseWatch : public QObject {
 public:
  // Filters on the application see an event once for the native window and again for the widget,
  // so only widgets count here. A widget that ignores the event passes it to its parent, which
  // counts again: test for more than 0, not for exactly 1.
  MouseWatch() { qApp->installEventFilter(this); }
  int presses = 0;
  int releases = 0;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched->isWidgetType()) {
      // A second press soon after the first comes as a double click.
      presses +=
          event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
      releases += event->type() == QEvent::MouseButtonRelease;
    }
    return false;
  }
};

// Counts the keys that the program has heard of being released.
class KeyWatch : public QObject {
 public:
  KeyWatch() { qApp->installEventFilter(this); }
  int releases = 0;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Keys reach the native window first, so counting there works whichever widget has the focus.
    if (watched->isWindowType() && event->type() == QEvent::KeyRelease) ++releases;
    return false;
  }
};

void RunXdotool(const std::string& arguments) {
  if (std::system(("xdotool " + arguments).c_str()) != 0) {
    throw std::runtime_error("xdotool " + arguments + " failed");
  }
}

// Keeps handling events while it waits, for at most 30 seconds, then throws.
void WaitFor(const std::function<bool()>& condition, const char* name, const std::string& what) {
  Require(QTest::qWaitFor(condition, 30'000), name, what);
}

}  // namespace

FormDriver::FormDriver() {
  desktop::EnsureApplication();
  qApp->installEventFilter(this);
}

FormDriver::~FormDriver() {
  for (const auto& form : expected_) ADD_FAILURE() << form.first.toStdString() << " never opened";
}

void FormDriver::WhenShown(const QString& className, Script script) {
  expected_.emplace_back(className, std::move(script));
}

bool FormDriver::eventFilter(QObject* watched, QEvent* event) {
  // A spontaneous show comes from the window system, as when a minimized window is restored, and
  // is no new opening.
  if (event->type() != QEvent::Show || event->spontaneous()) return false;
  auto* const form = qobject_cast<QDialog*>(watched);
  if (form != nullptr && form->isWindow()) {
    // Two turns of the event loop, so that what the form itself has put off comes first.
    QTimer::singleShot(0, form,
                       [=, this] { QTimer::singleShot(0, form, [=, this] { Play(*form); }); });
  }
  return false;
}

void FormDriver::Play(QWidget& form) {
  const QString name =
      form.objectName().isEmpty() ? form.metaObject()->className() : form.objectName();
  try {
    if (expected_.empty() || expected_.front().first != name) {
      throw std::runtime_error("was not expected");
    }
    // Taken off the queue before it runs, because the script may open another dialog. That one is
    // played from a nested event loop, inside this call, and must find its own announcement at the
    // front.
    const Script script = std::move(expected_.front().second);
    expected_.pop_front();
    form.activateWindow();
    QApplication::processEvents();
    Screenshot(form, name);
    script(form);
    if (form.isVisible()) throw std::runtime_error("is still open");
  } catch (const std::exception& error) {
    ADD_FAILURE() << name.toStdString() << ": " << error.what();
    // Ends a modal dialog's exec(), which would otherwise keep the test waiting.
    form.hide();
  }
}

void Click(QWidget& form, const char* button) {
  QWidget& control = Reach(form, button);
  // Near the left edge, because a check box may be wider than what answers to a click.
  QTest::mouseClick(&control, Qt::LeftButton, {}, {8, control.height() / 2});
  QApplication::processEvents();
}

void Enter(QWidget& form, const char* edit, const QString& text) {
  QWidget& control = Reach(form, edit);
  control.setFocus();
  QTest::keyClick(&control, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&control, Qt::Key_Backspace);
  Type(control, text);
}

void Choose(QWidget& form, const char* list, const QString& text) {
  QWidget& control = Reach(form, list);
  if (auto* combo = qobject_cast<QComboBox*>(&control)) {
    combo->setCurrentIndex(IndexOfItem(*combo->model(), list, text));
    // setCurrentIndex does not emit these two signals, which Qt keeps for a choice by the user, so
    // slots connected to them would not run.
    emit combo->activated(combo->currentIndex());
    emit combo->textActivated(combo->currentText());
    return;
  }
  auto& view = dynamic_cast<QAbstractItemView&>(control);
  const QModelIndex item = view.model()->index(IndexOfItem(*view.model(), list, text), 0);
  // The click needs a place inside the viewport, and visualRect gives one only for an item
  // scrolled into view.
  view.scrollTo(item);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(item).center());
}

void Trigger(QWidget& form, const char* action) {
  auto& found = Find<QAction>(form, action);
  // A disabled action ignores trigger() without a word, so the test would go on as if it had
  // worked.
  Require(found.isEnabled(), action, "is disabled");
  found.trigger();
  QApplication::processEvents();
}

void ClickWithMouse(QWidget& form, const char* name, Press press) {
  QWidget& control = Reach(form, name);
  ClickWithMouseAt(control, QPoint(8, control.height() / 2), press);
}

void ClickWithMouseAt(QWidget& control, QPoint point, Press press) {
  const char* const name = "the control";
  QWidget& window = *control.window();
  WaitFor([&] { return window.isActiveWindow(); }, name, "never got the focus");
  // Aimed in the window's own coordinates, which the X server turns into the screen's. Qt learns
  // late that the window manager has framed and moved the window, so the screen position that
  // mapToGlobal gives may still be the one from before.
  const QPoint inWindow = control.mapTo(&window, point);
  const std::string move = "mousemove --window " + std::to_string(window.winId()) + ' ' +
                           std::to_string(inWindow.x()) + ' ' + std::to_string(inWindow.y()) + ' ';
  // Must exist before xdotool runs, or events could pass uncounted.
  const MouseWatch heard;
  if (press == Press::kTogether) {
    // The program waits meanwhile, so that both events are queued before it reads one.
    RunXdotool(move + "click 1");
  } else {
    RunXdotool(move + "mousedown 1");
    // The button is let go only after the press was heard, so the two cannot arrive in one batch.
    WaitFor([&] { return heard.presses > 0; }, name, "heard no press");
    RunXdotool("mouseup 1");
  }
  WaitFor([&] { return heard.releases > 0; }, name, "heard no release");
  QApplication::processEvents();
}

void PressWithKeyboard(QWidget& form, const std::string& keys) {
  QWidget& window = *form.window();
  WaitFor([&] { return window.isActiveWindow(); }, "the window", "never got the focus");
  const KeyWatch heard;
  RunXdotool("key --clearmodifiers " + keys);
  WaitFor([&] { return heard.releases > 0; }, keys.c_str(), "was not heard");
  QApplication::processEvents();
}

void Type(QWidget& widget, const QString& text) {
  for (const QChar character : text) {
    // "A" (0x41) goes as a key press, "单" (U+5355) as text committed by an input method, since no
    // key stands for it.
    if (character.unicode() < 0x80) {
      QTest::keyClick(&widget, character.toLatin1());
    } else {
      QInputMethodEvent composed;
      composed.setCommitString(character);
      QApplication::sendEvent(&widget, &composed);
    }
  }
}

std::string TextOf(QWidget& form, const char* control) {
  for (const char* property : {"text", "currentText", "plainText"}) {
    // A property that the control lacks gives an invalid value and the next is tried; an empty
    // text is valid and is returned. Find, not Reach, so hidden controls can be read too.
    const QVariant text = Find<QObject>(form, control).property(property);
    if (text.isValid()) return text.toString().toStdString();
  }
  throw std::runtime_error(std::string(control) + " has no text");
}

void Screenshot(QWidget& widget, const QString& name) {
  const QString folder = qEnvironmentVariable("PQ_SCREENSHOTS");
  if (!folder.isEmpty()) widget.grab().save(folder + '/' + name + ".png");
}

}  // namespace pq::test

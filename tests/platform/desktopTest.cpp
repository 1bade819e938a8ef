/*
 * The tests drive message boxes, file dialogs, progress windows and started programs, either on a
 * virtual display or with none. A modal call blocks in an event loop of its own, so a test first
 * queues with WhenShown what the user would do and only then makes the call. StartWindows goes
 * first wherever a window must appear. The environment, signal handlers and Qt's application
 * object belong to the whole process, and some tests need a process in which no application exists
 * yet.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <clocale>
#include <csignal>
#include <fstream>
#include <thread>

#include "platform/desktop/application.h"
#include "support/failure.h"
#include "support/formDriver.h"
#include "support/sandbox.h"
#include "support/virtualDisplay.h"

namespace pq::desktop {
namespace {

using testing::HasSubstr;

// The tags and the lone carriage return are there to be checked: without a display the tags must
// come out untouched and the return as a line feed.
const MessageBox kQuestion{"提示"_t, "<b>保存</b>\r吗？"_t, Icon::kQuestion, Buttons::kYesNo};

// The zero timer fires only once an event loop runs, which is inside the modal call that follows,
// so this must come before that call. The action has to end the dialog, or the call keeps waiting.
// Whatever the action captures by reference must live until then. A modal widget of another type
// makes the cast throw.
template <class Dialog>
void WhenShown(auto act) {
  QTimer::singleShot(0, [act] { act(dynamic_cast<Dialog&>(*QApplication::activeModalWidget())); });
}

// Hidden windows are passed over, so a null result means that nothing of this type is on screen.
// Subclasses match as well.
template <class Widget>
Widget* ShownWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* found = dynamic_cast<Widget*>(window); found && found->isVisible()) return found;
  }
  return nullptr;
}

// The display has to run before RequireWindows asks for it, since that throws ENoDisplay when
// there is none.
void StartWindows() {
  test::StartVirtualDisplay();
  RequireWindows();
}

TEST(Desktop, WithADeadDisplayNothingWaitsAndDrawingStillWorks) {
  setenv("DISPLAY", test::kUnreachableDisplay, 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  testing::internal::CaptureStderr();
  // With nobody to answer, a yes-or-no question counts as refused, and its title and text go to
  // standard error instead.
  EXPECT_EQ(Current().Ask(kQuestion), Answer::kNo);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "提示: <b>保存</b>\n吗？\n");
  Current().NewProgressWindow()->Show();
  EXPECT_THROW(RequireWindows(), ENoDisplay);
  EXPECT_THROW(Current().ChooseFileToSave({}), ENoDisplay);
  // None of the calls above may have made an application as a side effect. Only EnsureApplication
  // below does, and it works even with a dead display.
  EXPECT_EQ(QCoreApplication::instance(), nullptr);

  EnsureApplication();
  EXPECT_FALSE(CanShowWindows());
  // Qt adopts the environment's locale when it makes an application on Unix. LC_ALL was set to
  // C.UTF-8 above so that such a change would show here.
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

TEST(Desktop, MakingTheApplicationIsSilentAndLeavesTheEnvironment) {
  test::StartVirtualDisplay();
  // Without this variable Qt prints a warning and falls back to a folder under the temporary one,
  // hence the sandbox as TMPDIR.
  unsetenv("XDG_RUNTIME_DIR");
  setenv("TMPDIR", test::Sandbox().c_str(), 1);
  setenv("DESKTOP_STARTUP_ID", "host", 1);
  testing::internal::CaptureStderr();
  Current().NewProgressWindow()->Show();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_STREQ(std::getenv("DESKTOP_STARTUP_ID"), "host");
}

TEST(Desktop, AHostKeepsItsOwnHandlerOfQtMessages) {
  const QtMessageHandler hosts = [](QtMsgType, const QMessageLogContext&, const QString&) {};
  qInstallMessageHandler(hosts);
  EnsureApplication();
  // Qt returns the former handler when a new one is installed, so passing null both reads the
  // handler and puts Qt's default back.
  EXPECT_EQ(qInstallMessageHandler(nullptr), hosts);
}

TEST(Desktop, ADisplayThatHasGoneSinceItAnsweredNeitherAbortsNorHangs) {
  test::StartVirtualDisplay();
  EXPECT_TRUE(CanShowWindows());
  test::StopVirtualDisplay();
  EXPECT_EQ(Current().Ask(kQuestion), Answer::kNo);
  EXPECT_THROW(RequireWindows(), ENoDisplay);
}

TEST(Desktop, TheHostOutlivesItsDisplay) {
  StartWindows();
  const auto progress = Current().NewProgressWindow();
  progress->Show();
  test::StopVirtualDisplay();
  // Qt hears of it on a thread of its own.
  while (CanShowWindows()) std::this_thread::yield();
  // The window was made while the display was alive. Its later calls must return quietly instead
  // of ending the process.
  progress->SetCaption("正在打印"_t);
  progress->Hide();
  EXPECT_EQ(Current().Ask(kQuestion), Answer::kNo);
}

TEST(Desktop, AHostWithoutGraphicsGetsAnErrorInsteadOfACrash) {
  int count = 0;
  // Qt keeps a reference to the argument count, so the variable is declared first and outlives the
  // application.
  const QCoreApplication host(count, nullptr);
  EXPECT_THAT(test::FailureOf(EnsureApplication), HasSubstr("QCoreApplication"));
  EXPECT_EQ(Current().Ask(kQuestion), Answer::kNo);
  // There is nothing to compare: the check is that the call returns without widgets to paint.
  KeepWindowsPainted();
}

TEST(Desktop, ReportsAProgramThatCannotBeStarted) {
  EXPECT_NO_THROW(Current().Start({"true"}));
  // The whole string is taken as the name of one program. A shell would have run it as two
  // commands and not failed.
  EXPECT_THROW(Current().Start({"true; true"}), Exception);
}

TEST(Desktop, AProgramGetsNeitherTheHostsStandardErrorNorItsIgnoredSignals) {
  // Opening a pipe for reading waits until the program opens it for writing, and reading ends when
  // the last writer closes it. The test thus needs no polling.
  const Path report = test::Sandbox() / "report";
  ASSERT_EQ(mkfifo(report.c_str(), S_IRWXU), 0);
  // An ignored signal stays ignored in a started program unless it is reset. The inner shell would
  // then survive its own kill and write "deaf" as a second line.
  std::signal(SIGTERM, SIG_IGN);
  Current().Start({"sh", "-c", "(readlink /proc/$$/fd/2; sh -c 'kill $$; echo deaf') >$0", report});
  std::stringstream lines;
  lines << std::ifstream(report).rdbuf();
  EXPECT_EQ(lines.str(), "/dev/null\n");
}

TEST(Desktop, AQuestionStandsAboveTheHostAndShowsItsTextAsItIs) {
  StartWindows();
  QWindow host;
  SetOwnerWindow(host.winId());
  WhenShown<QMessageBox>([&](QMessageBox& box) {
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    EXPECT_EQ(box.windowHandle()->transientParent()->winId(), host.winId());
    box.button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(Current().Ask(kQuestion), Answer::kYes);
  // Closing the box without pressing a button counts as No.
  WhenShown<QMessageBox>([](QMessageBox& box) { box.close(); });
  EXPECT_EQ(Current().Ask(kQuestion), Answer::kNo);
  // A JPEG image begins with these two bytes.
  EXPECT_THAT(*Current().Screenshot(30), testing::StartsWith("\xFF\xD8"));
}

// Beside the title, a window manager puts an icon and three buttons.
TEST(Desktop, ABoxWithAShortTextHasRoomForItsTitle) {
  StartWindows();
  int width = 0;
  int titleWidth = 0;
  WhenShown<QMessageBox>([&](QMessageBox& box) {
    width = box.width();
    titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
    box.close();
  });
  Current().Ask({"系统提示"_t, "上传成功"_t});
  // The sum leaves 136 pixels beside the title, so a title 60 wide needs a box of at least 196.
  EXPECT_GE(width, titleWidth + 4 * 24 + 40);
}

TEST(Desktop, ABoxBreaksALongLineAfterAPunctuationMarkAndNotInAWord) {
  StartWindows();
  WhenShown<QMessageBox>([](QMessageBox& box) {
    // The request holds no line break; the one after the comma is put in by the box.
    EXPECT_EQ(box.text(), "有一处或多处页边距设置了页面的可打印区域之外，\n是否自动调整页边距？");
    test::Screenshot(box, "margin-question");
    box.close();
  });
  Current().Ask({"警告"_t, "有一处或多处页边距设置了页面的可打印区域之外，是否自动调整页边距？"_t,
                 Icon::kWarning, Buttons::kYesNo});
}

TEST(Desktop, ASavedFileGetsTheExtensionOfTheChosenFilter) {
  StartWindows();
  WhenShown<QFileDialog>([](QFileDialog& dialog) {
    // Each label and its patterns become one Qt filter: semicolons turn into blanks, and a label
    // that already names its pattern does not get it twice.
    ASSERT_EQ(dialog.nameFilters(), QStringList({"Excel文档 (*.xls)", "CSV (*.csv *.txt)"}));
    dialog.filterSelected(dialog.nameFilters().last());
    dialog.findChild<QLineEdit*>()->setText("单据");
    // QFileDialog makes accept protected, while QDialog has it public. The cast only gives access;
    // the virtual call still runs the file dialog's own version.
    static_cast<QDialog&>(dialog).accept();
  });
  const FileDialog request{
      {}, "Excel文档(*.xls)|*.xls|CSV|*.csv;*.txt"_t, test::Sandbox(), "*.xls"_t};
  // The typed name has no extension, so it gets the first pattern of the chosen "*.csv;*.txt", not
  // the "*.xls" of the request.
  EXPECT_EQ(Current().ChooseFileToSave(request), test::Sandbox() / "单据.csv");
}

TEST(Desktop, AWorkersMessageAppearsLaterOnTheHostsThread) {
  StartWindows();
  // The join returns before the host handles any event, so Ask must not wait for an answer on a
  // worker's thread. The box appears only when the host processes its queue.
  std::thread([] {
    EXPECT_FALSE(CanShowWindows());
    Current().Ask({"提示"_t, "缺纸"_t});
  }).join();
  EXPECT_EQ(ShownWindow<QMessageBox>(), nullptr);
  QApplication::processEvents();
  ASSERT_NE(ShownWindow<QMessageBox>(), nullptr);
  EXPECT_EQ(ShownWindow<QMessageBox>()->text(), "缺纸");
}

TEST(Desktop, ProgressDropsInputAndGivesWayToABox) {
  StartWindows();
  QLineEdit edit;
  // The key press is already queued when the progress window appears, and must be discarded rather
  // than reach the edit. Qt owns and deletes a posted event.
  QApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, "a"));
  const auto progress = Current().NewProgressWindow();
  progress->Show();
  progress->SetCaption("正在打印"_t);
  QApplication::processEvents();
  EXPECT_EQ(edit.text(), "");
  ASSERT_NE(ShownWindow<QFrame>(), nullptr);
  EXPECT_EQ(ShownWindow<QFrame>()->findChildren<QLabel*>().last()->text(), "正在打印");

  WhenShown<QMessageBox>([](QMessageBox& box) {
    // The progress window must be off the screen while the box is up, or it could cover the
    // question.
    EXPECT_EQ(ShownWindow<QFrame>(), nullptr);
    box.close();
  });
  Current().Ask(kQuestion);
}

}  // namespace
}  // namespace pq::desktop

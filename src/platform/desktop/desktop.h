// The user's screen and shell. Most code wants vlUtils and pqProgressor instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/exception.h"
#include "platform/files/path.h"

namespace pq::desktop {

enum class Icon { kInformation, kQuestion, kWarning, kError };
enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class Answer { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

struct MessageBox {
  Text title;
  Text text;  // Lines end in CR, LF or both.
  Icon icon = Icon::kInformation;
  Buttons buttons = Buttons::kOk;
  bool aboveAll = false;  // Ownerless and on top, instead of owned by the foreground window.
};

// The answer that changes nothing.
Answer HarmlessAnswer(Buttons buttons);

struct FileDialog {
  Text title;
  Text filter;            // Names and patterns in turn: "图片|*.bmp;*.png|所有文件|*.*".
  Path start;             // The first folder, or the proposed file.
  Text defaultExtension;  // As in "xls"; the chosen filter's extension comes before it.
};

enum class Cursor { kDefault, kHourGlass };

// A window or control, as the log describes it.
struct WidgetInfo {
  Text text;
  Text name;
  Text className;
};

struct Focus {
  std::optional<WidgetInfo> form;
  std::optional<WidgetInfo> control;
};

// An X11 window; 0 is none.
using WindowHandle = uint32_t;

// Hidden at first. Changes are cheap: the screen follows a few times a second, and the user's input
// cannot start anything meanwhile.
class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetCaption(const Text& caption) = 0;
  virtual void SetProgress(int min, int max, int position) = 0;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  virtual bool CanShowWindows() = 0;

  // Never throws.
  virtual Answer Ask(const MessageBox& box) = 0;
  // Nothing when the user cancels. Both throw ENoDisplay where there is nobody to ask.
  virtual std::optional<Path> ChooseFileToOpen(const FileDialog& dialog) = 0;
  // Asks before it gives a file that exists.
  virtual std::optional<Path> ChooseFileToSave(const FileDialog& dialog) = 0;
  // Never null.
  virtual std::unique_ptr<ProgressWindow> NewProgressWindow() = 0;
  virtual void SetCursor(Cursor cursor) = 0;

  // Told why no program could show a file, which often turns out only later. It is called on
  // another thread, and must not throw.
  using OpenFailed = std::function<void(const Text& reason)>;

  // Shows a file, folder or help page in the user's program for it. Neither of these two waits for
  // the program; both throw the system's reason when it cannot be started. `failed` may be empty.
  virtual void Open(const Path& path, const OpenFailed& failed) = 0;
  // The program and its arguments, passed as they are: no shell reads them.
  virtual void Start(const std::vector<std::string>& command) = 0;

  // The whole screen with the mouse pointer, as JPEG; nothing without a display.
  virtual std::optional<Bytes> Screenshot(int quality) = 0;
  virtual Focus CurrentFocus() = 0;
  virtual WindowHandle ForegroundWindow() = 0;
};

// The desktop for the calling thread: real windows on the host's thread when there is a display.
// Anywhere else nothing waits: a box is written to standard error (and posted to the host's thread
// when that has windows), progress is silent and no file is opened.
Desktop& Current();

// Puts another desktop in charge, for all threads, while it lives.
class [[nodiscard]] ScopedDesktop {
 public:
  explicit ScopedDesktop(Desktop& replacement);
  ScopedDesktop(const ScopedDesktop&) = delete;
  ScopedDesktop& operator=(const ScopedDesktop&) = delete;
  ~ScopedDesktop();

 private:
  Desktop* former_;
};

// The host's window, above which this library's windows open.
WindowHandle OwnerWindow();
void SetOwnerWindow(WindowHandle window);

PQ_EXCEPTION(ENoDisplay, Exception);

}  // namespace pq::desktop

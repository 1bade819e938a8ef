/*
 * Plays the user's part for code that asks questions, opens files or shows progress. A test queues
 * answers and files beforehand; each request is recorded in seen_ and takes the next entry of its
 * queue. One mutex guards the record, the queues and the settings, so requests may come from other
 * threads than the test's.
 */
#include "support/scriptedDesktop.h"

#include "platform/desktop/application.h"

namespace pq::test {
namespace {

// The caller must hold the mutex. An empty script gives nullopt, which Ask turns into the harmless
// answer and the file dialogs return as a cancellation.
template <class T>
std::optional<T> TakeFirst(std::deque<T>& script) {
  if (script.empty()) return std::nullopt;
  T first = std::move(script.front());
  script.pop_front();
  return first;
}

}  // namespace

// Keeps a reference to the desktop that made it and uses its mutex even when destroyed, so it must
// not outlive that desktop.
class ScriptedDesktop::Progress final : public desktop::ProgressWindow {
 public:
  explicit Progress(ScriptedDesktop& owner) : owner_(owner) {}
  ~Progress() override { Hide(); }

  void Show() override { SetShown(true); }
  void Hide() override { SetShown(false); }
  void SetCaption(const Text& caption) override {
    const std::lock_guard lock(owner_.mutex_);
    owner_.seen_.progressCaptions.push_back(caption.ToUtf8());
  }
  void SetProgress(int, int, int) override {}

 private:
  void SetShown(bool shown) {
    const std::lock_guard lock(owner_.mutex_);
    // Adds only the change of state: a first Show adds 1 - 0 = 1, a second one 1 - 1 = 0, and Hide
    // 0 - 1 = -1. Hiding twice, as by Hide and then the destructor, thus counts once.
    owner_.seen_.progressWindowsShown += shown - std::exchange(shown_, shown);
  }

  ScriptedDesktop& owner_;
  bool shown_ = false;
};

void ScriptedDesktop::WillAnswer(desktop::Answer answer) {
  const std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

void ScriptedDesktop::WillChoose(const Path& file) {
  const std::lock_guard lock(mutex_);
  files_.push_back(file);
}

void ScriptedDesktop::FailToStart(const Text& reason) {
  const std::lock_guard lock(mutex_);
  startFailure_ = reason;
}

void ScriptedDesktop::SetFocus(const desktop::Focus& focus) {
  const std::lock_guard lock(mutex_);
  focus_ = focus;
}

void ScriptedDesktop::SetForegroundWindow(desktop::WindowHandle window) {
  const std::lock_guard lock(mutex_);
  foreground_ = window;
}

ScriptedDesktop::Record ScriptedDesktop::Seen() const {
  const std::lock_guard lock(mutex_);
  return seen_;
}

std::vector<std::string> ScriptedDesktop::Messages() const {
  std::vector<std::string> messages;
  // Seen takes the mutex, which is not recursive, so this method must not lock it as well. The
  // loop works on a copy of the record.
  for (const desktop::MessageBox& box : Seen().boxes) messages.push_back(box.text.ToUtf8());
  return messages;
}

bool ScriptedDesktop::CanShowWindows() {
  return windows_ == Windows::kOffscreen && desktop::IsHostThread();
}

desktop::Answer ScriptedDesktop::Ask(const desktop::MessageBox& box) {
  const std::lock_guard lock(mutex_);
  seen_.boxes.push_back(box);
  // A box with only an OK button uses up no scripted answer; that stays queued for the next real
  // question.
  if (box.buttons == desktop::Buttons::kOk) return desktop::Answer::kOk;
  return TakeFirst(answers_).value_or(desktop::HarmlessAnswer(box.buttons));
}

std::optional<Path> ScriptedDesktop::ChooseFileToOpen(const desktop::FileDialog& dialog) {
  const std::lock_guard lock(mutex_);
  seen_.fileDialogs.push_back(dialog);
  return TakeFirst(files_);
}

std::optional<Path> ScriptedDesktop::ChooseFileToSave(const desktop::FileDialog& dialog) {
  // Shares the queue and the record with the open dialogs, so files are handed out in the order of
  // the calls of both kinds.
  return ChooseFileToOpen(dialog);
}

std::unique_ptr<desktop::ProgressWindow> ScriptedDesktop::NewProgressWindow() {
  return std::make_unique<Progress>(*this);
}

void ScriptedDesktop::SetCursor(desktop::Cursor cursor) {
  const std::lock_guard lock(mutex_);
  seen_.cursor = cursor;
}

void ScriptedDesktop::Open(const Path& path, const OpenFailed&) {
  const std::lock_guard lock(mutex_);
  // Throws before recording, so the record lists only what was opened. The reason stays set and
  // fails later calls too, and the OpenFailed callback is never called.
  if (startFailure_) throw Exception(*startFailure_);
  seen_.opened.push_back(path);
}

void ScriptedDesktop::Start(const std::vector<std::string>& command) {
  const std::lock_guard lock(mutex_);
  if (startFailure_) throw Exception(*startFailure_);
  seen_.started.push_back(command);
}

desktop::Focus ScriptedDesktop::CurrentFocus() {
  const std::lock_guard lock(mutex_);
  return focus_;
}

desktop::WindowHandle ScriptedDesktop::ForegroundWindow() {
  const std::lock_guard lock(mutex_);
  return foreground_;
}

}  // namespace pq::test

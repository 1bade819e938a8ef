#pragma once

#include <deque>
#include <mutex>

#include "platform/desktop/desktop.h"

namespace pq::test {

// The desktop of all threads while it lives: it records what the user would see and answers from a
// script. What it reports is UTF-8.
class ScriptedDesktop : public desktop::Desktop {
 public:
  // With kOffscreen the code under test may make real windows, which no display shows.
  enum class Windows { kNone, kOffscreen };
  explicit ScriptedDesktop(Windows windows = Windows::kNone) : windows_(windows) {}

  // For the next question; an unscripted one gets the harmless answer.
  void WillAnswer(desktop::Answer answer);
  // For the next file dialog; an unscripted one is cancelled.
  void WillChoose(const Path& file);
  // From now on Open and Start fail.
  void FailToStart(const Text& reason);
  void SetFocus(const desktop::Focus& focus);
  void SetForegroundWindow(desktop::WindowHandle window);

  struct Record {
    std::vector<desktop::MessageBox> boxes;
    std::vector<desktop::FileDialog> fileDialogs;
    std::vector<std::string> progressCaptions;
    int progressWindowsShown = 0;  // Now.
    desktop::Cursor cursor = desktop::Cursor::kDefault;
    std::vector<Path> opened;
    std::vector<std::vector<std::string>> started;
  };
  Record Seen() const;
  // The texts of all boxes so far.
  std::vector<std::string> Messages() const;

  bool CanShowWindows() override;
  desktop::Answer Ask(const desktop::MessageBox& box) override;
  std::optional<Path> ChooseFileToOpen(const desktop::FileDialog& dialog) override;
  std::optional<Path> ChooseFileToSave(const desktop::FileDialog& dialog) override;
  std::unique_ptr<desktop::ProgressWindow> NewProgressWindow() override;
  void SetCursor(desktop::Cursor cursor) override;
  void Open(const Path& path, const OpenFailed& failed) override;
  void Start(const std::vector<std::string>& command) override;
  std::optional<Bytes> Screenshot(int) override { return "screenshot"; }
  desktop::Focus CurrentFocus() override;
  desktop::WindowHandle ForegroundWindow() override;

 private:
  class Progress;

  const Windows windows_;
  mutable std::mutex mutex_;
  Record seen_;
  std::deque<desktop::Answer> answers_;
  std::deque<Path> files_;
  std::optional<Text> startFailure_;
  desktop::Focus focus_;
  desktop::WindowHandle foreground_ = 0;
  desktop::ScopedDesktop installed_{*this};
};

}  // namespace pq::test

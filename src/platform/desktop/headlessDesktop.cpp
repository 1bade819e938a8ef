#include <cstdio>

#include "platform/desktop/desktops.h"

namespace pq::desktop {
namespace {

class SilentProgress final : public ProgressWindow {
  void Show() override {}
  void Hide() override {}
  void SetCaption(const Text&) override {}
  void SetProgress(int, int, int) override {}
};

class Headless final : public Desktop {
  bool CanShowWindows() override { return false; }

  Answer Ask(const MessageBox& box) override {
    const Text message = Format("%s: %s\n"_t, box.title, Join(box.text.Lines(), "\n"_t));
    std::fputs(message.ToUtf8().c_str(), stderr);
    if (box.buttons == Buttons::kOk) PostBox(box);
    return HarmlessAnswer(box.buttons);
  }

  std::optional<Path> ChooseFileToOpen(const FileDialog&) override { FailWithoutDisplay(); }
  std::optional<Path> ChooseFileToSave(const FileDialog&) override { FailWithoutDisplay(); }
  std::unique_ptr<ProgressWindow> NewProgressWindow() override {
    return std::make_unique<SilentProgress>();
  }
  void SetCursor(Cursor) override {}
  void Open(const Path&, const OpenFailed&) override {}
  void Start(const std::vector<std::string>& command) override { StartDetached(command); }
  std::optional<Bytes> Screenshot(int) override { return std::nullopt; }
  Focus CurrentFocus() override { return {}; }
  WindowHandle ForegroundWindow() override { return 0; }
};

}  // namespace

Desktop& HeadlessDesktop() {
  static Desktop* const desktop = new Headless;
  return *desktop;
}

}  // namespace pq::desktop

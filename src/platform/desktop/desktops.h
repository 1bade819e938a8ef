// The two desktops between which Current() chooses.
#pragma once

#include "platform/desktop/desktop.h"

namespace pq::desktop {

Desktop& QtDesktop();
Desktop& HeadlessDesktop();

// Whether the process's application, or the one that would be made, shows windows to a user.
bool HasDisplay();
[[noreturn]] void FailWithoutDisplay();

// From any thread: the box appears, without waiting, when the host's thread next handles events.
void PostBox(const MessageBox& box);
std::unique_ptr<ProgressWindow> NewQtProgressWindow();
// `ended`, if any, gets the program's wait status, on another thread.
void StartDetached(const std::vector<std::string>& command,
                   std::function<void(int status)> ended = {});

}  // namespace pq::desktop

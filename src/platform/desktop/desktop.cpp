/*
 * Picks the Desktop that serves a caller, remembers the host's owner window, and starts programs
 * that run apart from the host. The replacement and the owner window are process-wide atomics, so
 * a change reaches all threads.
 */
#include "platform/desktop/desktop.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "platform/desktop/application.h"
#include "platform/desktop/desktops.h"

namespace pq::desktop {
namespace {

constinit std::atomic<Desktop*> replacementInCharge = nullptr;
constinit std::atomic<WindowHandle> ownerWindow = 0;

}  // namespace

Answer HarmlessAnswer(Buttons buttons) {
  if (buttons == Buttons::kOk) return Answer::kOk;
  return buttons == Buttons::kYesNo ? Answer::kNo : Answer::kCancel;
}

Desktop& Current() {
  if (Desktop* const replacement = replacementInCharge) return *replacement;
  // Without a replacement, workers and processes that have no display get the headless desktop.
  // Both conditions are asked anew on each call.
  return IsHostThread() && HasDisplay() ? QtDesktop() : HeadlessDesktop();
}

// Scopes nest by restoring what they found, so they must end in reverse order, and the replacement
// must outlive its scope.
ScopedDesktop::ScopedDesktop(Desktop& replacement)
    : former_(replacementInCharge.exchange(&replacement)) {}

ScopedDesktop::~ScopedDesktop() { replacementInCharge = former_; }

WindowHandle OwnerWindow() { return ownerWindow; }

void SetOwnerWindow(WindowHandle window) { ownerWindow = window; }

void StartDetached(const std::vector<std::string>& command, std::function<void(int status)> ended) {
  Assert(!command.empty());
  std::vector<char*> arguments;
  // These pointers borrow from `command`, which stays alive until the spawn has returned.
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);

  // The program outlives the host. It must hold none of the host's files or sockets open, and must
  // not inherit the signals that the host blocks or ignores.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // File actions run in the order added, so standard output must already be /dev/null when it is
  // copied.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  // The mask and the default signals set above take effect only with their flags. The new session
  // detaches the program from the host's terminal.
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  const int error =
      posix_spawnp(&child, arguments[0], &actions, &attributes, arguments.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);

  // posix_spawnp returns the error number instead of setting errno.
  if (error != 0) throw Exception(SystemErrorText(error));
  // Waiting keeps the ended child from staying a zombie. `ended` runs on this thread, where an
  // escaping exception would terminate the process, and gets the raw wait status: exit code 1
  // arrives as 256.
  std::thread([child, ended = std::move(ended)] {
    int status = 0;
    if (TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) == child && ended) ended(status);
  }).detach();
}

}  // namespace pq::desktop

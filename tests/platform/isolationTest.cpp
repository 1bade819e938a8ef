/*
 * RunIsolated runs a piece of work in a child process and returns its bytes, or nothing when the
 * work fails. The small functions each fail in a different way, and the tests check that the host
 * sees only an empty result: no output, no signal, no child left over.
 */
#include "platform/access/isolation.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <list>

#include "support/sandbox.h"

namespace pq::access {
namespace {

using namespace std::chrono_literals;

constexpr Limits kLimits{.memory = 64 << 20, .time = 60s};

// This plays a host that collects every child, including one that RunIsolated waits for. A handler
// interrupts other code, so it restores errno.
void ReapAllChildren(int) {
  const int interrupted = errno;
  while (waitpid(-1, nullptr, WNOHANG) > 0) continue;
  errno = interrupted;
}

void LeaveTrace() { [[maybe_unused]] const auto ignored = write(STDERR_FILENO, "trace", 5); }

Bytes Crash() {
  LeaveTrace();
  raise(SIGSEGV);
  return "survived";
}

Bytes Exit() { std::exit(0); }

Bytes Throw() { throw std::runtime_error("damaged"); }

Bytes AllocateTooMuch() {
  std::list<Bytes> hoard;
  // The loop asks for 256 blocks of 1 MiB, four times the limit of 64 << 20.
  for (int i = 0; i < 256; ++i) hoard.emplace_back(1 << 20, 'x');
  return hoard.back();
}

Bytes Hang() {
  for (;;) pause();
}

TEST(Isolation, NoFailureReachesTheHostWhateverItDoesWithItsChildren) {
  // The child inherits this handler at the fork. If it still ran there, its trace would show in
  // the captured output.
  const auto formerCrashHandler = signal(SIGSEGV, [](int) { LeaveTrace(); });
  testing::internal::CaptureStderr();
  for (const auto onChildExit : {SIG_IGN, +ReapAllChildren, SIG_DFL}) {
    signal(SIGCHLD, onChildExit);
    const Bytes large(3'000'000, 'x');
    EXPECT_TRUE(RunIsolated([&] { return large; }, kLimits) == large);
    for (const auto work : {Crash, Exit, Throw}) EXPECT_FALSE(RunIsolated(work, kLimits));
    // AddressSanitizer hangs when it is refused memory.
    EXPECT_FALSE(RunIsolated(AllocateTooMuch, {.memory = kLimits.memory, .time = 2s}));
    EXPECT_FALSE(RunIsolated(Hang, {.memory = kLimits.memory, .time = 50ms}));
    // The result -1 means that no child exists; 0 would mean that one is still running.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child was left behind";
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  signal(SIGSEGV, formerCrashHandler);
}

TEST(Isolation, AChildThatIsStuckFromTheStartIsReplaced) {
  const Path mark = test::Sandbox() / "started";
  // Only the first child creates the folder, and so hangs. The mark is on disk because a killed
  // child's memory is lost; the second child finds it and finishes.
  const auto stuckOnce = [&] { return std::filesystem::create_directory(mark) ? Hang() : "done"; };
  EXPECT_EQ(RunIsolated(stuckOnce, {.memory = kLimits.memory, .time = 30s}), "done");
}

}  // namespace
}  // namespace pq::access

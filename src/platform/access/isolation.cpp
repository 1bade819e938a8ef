#include "platform/access/isolation.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/core/exception.h"
#include "platform/files/descriptor.h"

// The child's exit status is never used: a host that ignores SIGCHLD, or reaps all children, takes
// it away. Success is a complete answer in the pipe: its size, then its bytes.

namespace pq::access {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAnswerDescriptor = STDERR_FILENO + 1;

[[noreturn]] void FailToStart() { throw ENoProcess("无法启动子进程："_t + SystemErrorText(errno)); }

// 0 when the system does not tell.
size_t AddressSpaceInUse() {
  size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

[[noreturn]] void Quit() { _exit(EXIT_FAILURE); }

// A crash ends as a plain exit: no core, no line in the system's log, no crash handler of the host.
// Nor can an exit() inside the work run the host's clean-up.
void DropHostHandlers() {
  for (int number = 1; number < NSIG; ++number) signal(number, SIG_DFL);
  for (const int number : {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP}) {
    signal(number, [](int) { Quit(); });
  }
  sigset_t none;
  sigemptyset(&none);
  pthread_sigmask(SIG_SETMASK, &none, nullptr);
  prctl(PR_SET_DUMPABLE, 0);
  std::atexit([] { Quit(); });
}

void DropHostFiles(int answerPipe) {
  if (dup2(answerPipe, kAnswerDescriptor) < 0) Quit();
  closefrom(kAnswerDescriptor + 1);
  for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    close(standard);
    open("/dev/null", O_RDWR);
  }
}

void LimitAddressSpace(size_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, bytes);
  setrlimit(RLIMIT_AS, &limit);
}

void Send(ByteView bytes) {
  while (!bytes.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(kAnswerDescriptor, bytes.data(), bytes.size()));
    if (count < 0) Quit();
    bytes.remove_prefix(count);
  }
}

[[noreturn]] void RunChild(const std::function<Bytes()>& work, int answerPipe,
                           size_t addressSpace) {
  try {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    DropHostHandlers();
    DropHostFiles(answerPipe);
    LimitAddressSpace(addressSpace);
    const Bytes answer = work();
    const size_t size = answer.size();
    Send({reinterpret_cast<const char*>(&size), sizeof size});
    Send(answer);
    _exit(EXIT_SUCCESS);
  } catch (...) {
    Quit();
  }
}

class Child {
 public:
  Child(pid_t id, files::Descriptor answerPipe, Clock::time_point deadline)
      : id_(id), answerPipe_(std::move(answerPipe)), deadline_(deadline) {}

  // One that has hung up is not killed: it may be reaped already, and its id given to another.
  ~Child() {
    char surplus = 0;
    if (!hasHungUp_) Receive(&surplus, 1);
    if (!hasHungUp_) kill(id_, SIGKILL);
    TEMP_FAILURE_RETRY(waitpid(id_, nullptr, 0));
  }

  std::optional<Bytes> ReceiveAnswer(size_t maxSize) {
    size_t size = 0;
    if (!Receive(reinterpret_cast<char*>(&size), sizeof size) || size > maxSize) return {};
    Bytes answer(size, '\0');
    if (!Receive(answer.data(), size)) return {};
    return answer;
  }

 private:
  bool Receive(char* buffer, size_t size) {
    for (size_t done = 0; done < size;) {
      if (!AwaitInput()) return false;
      const ssize_t count =
          TEMP_FAILURE_RETRY(read(answerPipe_.Number(), buffer + done, size - done));
      hasHungUp_ = count == 0;
      if (count <= 0) return false;
      done += count;
    }
    return true;
  }

  bool AwaitInput() {
    pollfd input{answerPipe_.Number(), POLLIN, 0};
    return TEMP_FAILURE_RETRY(poll(&input, 1, MillisecondsLeft())) > 0;
  }

  int MillisecondsLeft() const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
    return static_cast<int>(std::max<int64_t>(left.count(), 0));
  }

  pid_t id_;
  files::Descriptor answerPipe_;
  Clock::time_point deadline_;
  bool hasHungUp_ = false;
};

std::optional<Bytes> RunOnce(const std::function<Bytes()>& work, size_t memory,
                             Clock::time_point deadline) {
  const size_t inUse = AddressSpaceInUse();
  const size_t addressSpace = inUse > 0 ? inUse + memory : SIZE_MAX;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) FailToStart();
  files::Descriptor reading(ends[0]);
  files::Descriptor writing(ends[1]);

  const pid_t id = fork();
  if (id < 0) FailToStart();
  if (id == 0) RunChild(work, writing.Number(), addressSpace);
  writing = files::Descriptor();
  return Child(id, std::move(reading), deadline).ReceiveAnswer(memory);
}

}  // namespace

// A child waits for ever for a lock that another of the host's threads held at the moment of the
// fork, iconv's for one. So a silent child is given up early at first, and another is started.
std::optional<Bytes> RunIsolated(const std::function<Bytes()>& work, const Limits& limits) {
  for (const int share : {30, 10, 1}) {
    const Clock::time_point deadline = Clock::now() + limits.time / share;
    std::optional<Bytes> answer = RunOnce(work, limits.memory, deadline);
    if (answer || Clock::now() < deadline) return answer;
  }
  return std::nullopt;
}

}  // namespace pq::access

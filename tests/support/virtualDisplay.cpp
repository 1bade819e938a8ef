#include "support/virtualDisplay.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/files/descriptor.h"

namespace pq::test {
namespace {

constexpr int kFirstDisplay = 1000;

pid_t server = 0;

}  // namespace

void StartVirtualDisplay() {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe for Xvfb");
  const files::Descriptor reading(ends[0]);
  const std::string writing = std::to_string(ends[1]);
  // Left to choose, another test's server would take over the number of one that we have stopped.
  const std::string display = ":" + std::to_string(kFirstDisplay + getpid());
  server = fork();
  if (server == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", writing.c_str(), "-screen", "0",
           "1280x900x24", "-nolisten", "tcp", "-noreset", nullptr);
    _exit(1);
  }
  close(ends[1]);

  // The server writes its number once it accepts connections.
  for (char digit = 0; digit != '\n';) {
    if (read(reading.Number(), &digit, 1) != 1) throw std::runtime_error("Xvfb did not start");
  }
  setenv("DISPLAY", display.c_str(), 1);
}

void StopVirtualDisplay() {
  if (server <= 0) throw std::runtime_error("Xvfb is not running");
  kill(server, SIGTERM);
  waitpid(std::exchange(server, 0), nullptr, 0);
}

void StartWindowManager() {
  // Closing the pipe would wait for the end of the manager.
  static FILE* const manager = popen("exec openbox --startup echo 2>/dev/null", "re");
  if (manager == nullptr || fgetc(manager) == EOF)
    throw std::runtime_error("openbox did not start");
}

}  // namespace pq::test

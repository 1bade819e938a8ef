// Work in a process of its own, as another host on the same installation would do it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/failure.h"

namespace pq::test {

// A fork of this process that runs `work` and ends; it fails when `work` throws, and says why on
// standard error. Start children before anything in this process has started a thread.
pid_t StartProcess(const auto& work) {
  const pid_t id = fork();
  if (id != 0) return id;
  const std::string failure = FailureOf(work);
  if (failure == "(no failure)") _exit(EXIT_SUCCESS);
  std::fprintf(stderr, "child %d: %s\n", getpid(), failure.c_str());
  _exit(EXIT_FAILURE);
}

// Sanitizers reserve far more address space than they use, so a child under a limit of it fails
// there for that alone.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kCanLimitAddressSpace = false;
#else
inline constexpr bool kCanLimitAddressSpace = true;
#endif

// As waitpid gives it: 0 when the process succeeded.
inline int StatusOf(pid_t process) {
  int status = -1;
  waitpid(process, &status, 0);
  return status;
}

}  // namespace pq::test

#include "platform/desktop/shutdown.h"

#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <cstdlib>

#include "platform/core/scope.h"

namespace pq::desktop {
namespace {

constinit std::atomic<void (*)()> stopFunction = nullptr;
constinit std::atomic<pid_t> workersProcess = 0;

void Stop() {
  // A forked child has no worker to wait for.
  if (getpid() == workersProcess) stopFunction.load()();
}

}  // namespace

void CallBeforeShutdown(void (*stopWorker)()) {
  stopFunction = stopWorker;
  workersProcess = getpid();

  qRemovePostRoutine(Stop);
  qAddPostRoutine(Stop);
  // An exit handler runs only after the statics made since have been destroyed, and the worker
  // makes some. But the thread-local objects of the exiting thread go before any static does.
  if (gettid() == getpid()) {
    thread_local const OnExit mainThreadEnds(&Stop);
  }
  // For an exit on any other thread.
  [[maybe_unused]] static const int registered = std::atexit(Stop);
}

}  // namespace pq::desktop

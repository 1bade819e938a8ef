// Where exceptions end that nobody else handles. It installs no signal handler.
#pragma once

#include "platform/core/exception.h"

namespace pq::crash {

struct Failure {
  static Failure Of(const std::exception& error) {
    return {ClassNameOf(error), MessageOf(error), DetailOf(error)};
  }
  // False for a thrown object that is no std::exception.
  bool IsException() const { return !className.IsEmpty(); }

  Text className;
  Text message;
  Text detail;  // For the logs alone.
};

// Hears of each failure first, on the thread where it happened, with the reporter's text about it.
// Returns whether the reporter shall show its own box.
using Hook = bool (*)(const Failure& failure, const Text& logText);
void SetHook(Hook hook);

// Tells the hook, and appends a report to the reporter's own file beside the library (pqcore.elf
// for libpqcore.so). Never throws.
void Report(const Failure& failure) noexcept;

// Reports the exception being handled, unless it is the silent abort.
void ReportCurrentException() noexcept;

// Runs `action` where no exception may escape, as in an event handler: a failure is shown and
// logged. Returns whether the action came to its end.
bool Guard(auto&& action) noexcept {
  try {
    action();
    return true;
  } catch (...) {
    ReportCurrentException();
    return false;
  }
}

bool IsDebuggerAttached();

}  // namespace pq::crash

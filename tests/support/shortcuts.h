// Running the same work with the speed shortcuts on and off, in one process.
#pragma once

#include <utility>

#include "platform/core/shortcuts.h"

namespace pq::test {

// Turns the shortcuts on or off for its life, and back as they were after.
class ScopedShortcuts {
 public:
  explicit ScopedShortcuts(bool enabled) : before_(shortcuts::Enabled()) {
    shortcuts::SetEnabled(enabled);
  }
  ScopedShortcuts(const ScopedShortcuts&) = delete;
  ScopedShortcuts& operator=(const ScopedShortcuts&) = delete;
  ~ScopedShortcuts() { shortcuts::SetEnabled(before_); }

 private:
  const bool before_;
};

// What the work gave each way.
template <class Result>
struct BothWays {
  Result quick;    // with the shortcuts on
  Result general;  // with them off
};

// Runs `work` with the shortcuts on and then off, and leaves them as they were.
template <class Work>
auto RunBothWays(const Work& work) {
  const ScopedShortcuts restore(true);
  auto quick = work();
  shortcuts::SetEnabled(false);
  auto general = work();
  return BothWays<decltype(quick)>{std::move(quick), std::move(general)};
}

}  // namespace pq::test

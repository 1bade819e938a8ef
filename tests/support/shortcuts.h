// Running the same work with the speed shortcuts on and off, in one process.
#pragma once

#include <utility>

#include "platform/core/shortcuts.h"

namespace pq::test {

// What the work gave each way.
template <class Result>
struct BothWays {
  Result quick;    // with the shortcuts on
  Result general;  // with them off
};

// Runs `work` with the shortcuts on and then off, and leaves them as they were.
template <class Work>
auto RunBothWays(const Work& work) {
  const bool before = shortcuts::Enabled();
  struct Restore {
    bool enabled;
    ~Restore() { shortcuts::SetEnabled(enabled); }
  } restore{before};
  shortcuts::SetEnabled(true);
  auto quick = work();
  shortcuts::SetEnabled(false);
  auto general = work();
  return BothWays<decltype(quick)>{std::move(quick), std::move(general)};
}

}  // namespace pq::test

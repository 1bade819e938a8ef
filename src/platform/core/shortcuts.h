// The one switch for the speed work's shortcuts.
//
// Several places take a shortcut that restates a general rule for speed: a faster reader in front
// of the general one, a number formatted from its digits, a forecast of a layout, painting on
// threads. Each must give exactly what the general way gives. With the shortcuts off every such
// place takes the general way, so that the whole suite can run both ways and a fault can be pinned
// on one side.
#pragma once

#include <atomic>

namespace pq::shortcuts {

namespace internal {
enum class State { kUnknown, kOn, kOff };
// Constant-initialised, so that it holds kUnknown before any code of the process runs.
inline std::atomic<State> state{State::kUnknown};
// Reads the environment into `state`, and gives whether that says on.
bool ReadEnvironment();
}  // namespace internal

// True unless the environment of the process says PQ_SHORTCUTS=off, or SetEnabled(false) was
// called. The environment is read once, on the first call. Safe from any thread, and cheap enough
// for every number and line.
inline bool Enabled() {
  const internal::State state = internal::state.load(std::memory_order_relaxed);
  if (state == internal::State::kUnknown) [[unlikely]]
    return internal::ReadEnvironment();
  return state == internal::State::kOn;
}

// Turns the shortcuts on or off for the whole process from now on; work already running may finish
// either way. Safe from any thread.
void SetEnabled(bool enabled);

}  // namespace pq::shortcuts

/*
 * Settles the switch from the environment on first use, or from an explicit call at any time.
 */
#include "platform/core/shortcuts.h"

#include <cstdlib>
#include <string_view>

namespace pq::shortcuts {

bool internal::ReadEnvironment() {
  const char* const value = std::getenv("PQ_SHORTCUTS");
  // Only the exact word "off" disables; an unset variable or "OFF" leaves the shortcuts on.
  const bool enabled = value == nullptr || std::string_view(value) != "off";
  // SetEnabled, if another thread has called it meanwhile, wins.
  State expected = State::kUnknown;
  state.compare_exchange_strong(expected, enabled ? State::kOn : State::kOff,
                                std::memory_order_relaxed);
  return state.load(std::memory_order_relaxed) == State::kOn;
}

void SetEnabled(bool enabled) {
  internal::state.store(enabled ? internal::State::kOn : internal::State::kOff,
                        std::memory_order_relaxed);
}

}  // namespace pq::shortcuts

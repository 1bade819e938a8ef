#include "platform/core/shortcuts.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace pq::shortcuts {
namespace {

bool EnabledByEnvironment() {
  const char* const value = std::getenv("PQ_SHORTCUTS");
  return value == nullptr || std::string_view(value) != "off";
}

std::atomic<bool>& Switch() {
  static std::atomic<bool> enabled{EnabledByEnvironment()};
  return enabled;
}

}  // namespace

bool Enabled() { return Switch().load(std::memory_order_relaxed); }

void SetEnabled(bool enabled) { Switch().store(enabled, std::memory_order_relaxed); }

}  // namespace pq::shortcuts

// Runs code that cannot be trusted to survive its input where it cannot harm the host.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/core/exception.h"
#include "platform/text/text.h"

namespace pq::access {

// No process could be started for the work; the input is not to blame.
PQ_EXCEPTION(ENoProcess, Exception);

struct Limits {
  size_t memory;  // Bytes beyond what the process already has; it also bounds the result.
  std::chrono::milliseconds time;
};

// The result of `work`, which runs in a forked process that has none of the host's open files and
// signal handlers. Nothing when it throws, crashes, exits or passes a limit. Throws when no process
// can be started (ENoProcess). Work that is slow to answer is given up twice and begun anew before
// it gets the whole time.
//
// Only the calling thread lives on in that process, so `work` must not need what another thread
// might have held locked; that includes Text's conversions and literals.
std::optional<Bytes> RunIsolated(const std::function<Bytes()>& work, const Limits& limits);

}  // namespace pq::access

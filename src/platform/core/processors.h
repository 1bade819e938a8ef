// What the process may use of the machine: processors and address space.
#pragma once

#include <cstdint>

namespace pq {

// How many processors the process may keep busy at once: those that its affinity lets it run on,
// fewer where the CPU quota of its control group allows less time. At least 1.
int UsableProcessors();

// Whether the process may still map `bytes` more of address space under its limit, if it has one.
bool HasAddressSpaceFor(uint64_t bytes);

}  // namespace pq

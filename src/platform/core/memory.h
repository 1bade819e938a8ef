// The process's memory as a whole.
#pragma once

namespace pq {

// Gives the system back the free memory of the heap, so that a thread which cannot reuse it does
// not add its own on top. Costs time in proportion to the heap, the host's included: call it once
// before long work, not for every small one.
void ReturnFreeMemory();

}  // namespace pq

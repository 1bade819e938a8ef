/*
 * Hands the heap's unused memory back to the system through glibc's malloc_trim.
 */
#include "platform/core/memory.h"

#include <malloc.h>

namespace pq {

void ReturnFreeMemory() { malloc_trim(0); }

}  // namespace pq

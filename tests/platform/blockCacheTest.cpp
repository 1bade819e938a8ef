#include "platform/core/blockCache.h"

#include <gtest/gtest.h>

#include <thread>

namespace pq {
namespace {

// A thread takes the blocks that it freed last first, keeps no more than it may, and a block that
// another thread frees stays with that thread, which frees it when it ends.
TEST(BlockCache, KeepsTheBlocksThatAThreadFreesForItsNextOnes) {
  using Cache = BlockCache<64, 2>;
  void* const first = Cache::Take();
  void* const second = Cache::Take();
  void* const third = Cache::Take();
  Cache::Give(first);
  Cache::Give(second);
  Cache::Give(third);  // To the heap: two are kept.
  void* const fromHere = Cache::Take();
  std::thread([fromHere] {
    Cache::Give(fromHere);
    Cache::Give(Cache::Take());
  }).join();
  void* const next = Cache::Take();
  if (Cache::kKeepsBlocks) {
    EXPECT_EQ(fromHere, second);
    EXPECT_EQ(next, first);
  }
  Cache::Give(next);
}

}  // namespace
}  // namespace pq

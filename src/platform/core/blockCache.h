// Memory for objects of one size that come and go by the thousand, such as the cells of pages.
#pragma once

#include <cstddef>
#include <new>

// GCC tells that the address sanitizer watches the build by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define PQ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PQ_ADDRESS_SANITIZER 1
#endif
#endif

namespace pq {

// Blocks of `kSize` bytes that each thread keeps when it frees them, up to `kMostKept`, and takes
// again before it asks the heap. The heap sorts a freed block into its bins, and so spends more on
// a page's cells than building them does. A block may be freed on another thread than the one that
// took it; a thread's blocks go back to the heap when it ends. Under the address sanitizer nothing
// is kept, so that it still sees every use of freed memory.
template <size_t kSize, size_t kMostKept>
class BlockCache {
 public:
#if defined(PQ_ADDRESS_SANITIZER)
  static constexpr bool kKeepsBlocks = false;
#else
  static constexpr bool kKeepsBlocks = true;
#endif

  static void* Take() {
    Shelf& shelf = shelf_;
    if (shelf.first == nullptr) return ::operator new(kSize);
    Block* const block = shelf.first;
    shelf.first = block->next;
    --shelf.count;
    return block;
  }

  static void Give(void* memory) noexcept {
    Shelf& shelf = shelf_;
    if (shelf.count >= kMostKept || shelf.isClosed || !kKeepsBlocks)
      return ::operator delete(memory);
    if (!shelf.hasDrain) {
      shelf.hasDrain = true;
      Drain();
    }
    Block* const block = static_cast<Block*>(memory);
    block->next = shelf.first;
    shelf.first = block;
    ++shelf.count;
  }

 private:
  static_assert(kSize >= sizeof(void*));

  struct Block {
    Block* next;
  };

  // Plain data, so that it stays usable while the thread's other objects are destroyed.
  struct Shelf {
    Block* first = nullptr;
    size_t count = 0;
    bool hasDrain = false;
    bool isClosed = false;
  };

  // Empties the shelf when the thread ends; from then on freed blocks go to the heap at once.
  struct Drainer {
    ~Drainer() {
      Shelf& shelf = shelf_;
      shelf.isClosed = true;
      while (Block* const block = shelf.first) {
        shelf.first = block->next;
        ::operator delete(block);
      }
      shelf.count = 0;
    }
  };

  static void Drain() {
    static thread_local Drainer drainer;
    static_cast<void>(drainer);
  }

  static thread_local constinit inline Shelf shelf_{};
};

}  // namespace pq

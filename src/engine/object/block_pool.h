#pragma once
// Memory for scene objects and components: blocks of a few sizes, each size kept on a list of its
// own and reused. A screen shown as a fresh copy makes thousands of them and drops them all again
// when it goes; from the C library's heap each of those would cost a search of its free lists,
// which after a large copy has gone are long and scattered. Here a block is taken from the front
// of its size's list and given back to it, and blocks of one size lie side by side in large
// slabs. Memory given back stays for the next copy; the pool holds at most what was once live at
// the same time. Larger blocks, and builds with the address sanitizer (which must see every block
// come and go), use the heap.
#include <cstddef>

namespace engine {

void* PoolAllocate(std::size_t bytes);
void PoolFree(void* block, std::size_t bytes) noexcept;

// What the pool holds, for tests and benchmarks.
struct PoolFigures {
  std::size_t slabBytes = 0;  // taken from the heap in all, never given back
  std::size_t blocksInUse = 0;
};
PoolFigures PoolNow();

}  // namespace engine

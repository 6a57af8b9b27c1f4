#include "engine/object/block_pool.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 16;       // sizes are rounded up to this
constexpr std::size_t kLargest = 1024;  // larger blocks come from the heap
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kSizes = kLargest / kStep;

struct FreeBlock {
  FreeBlock* next;
};

// The pool is taken for a few instructions at a time, nearly always by the game's one thread: a
// flag taken with one atomic exchange and given back with a plain store costs a showing of a
// large screen, which takes and gives back tens of thousands of blocks, less than a mutex's
// two calls with an atomic operation in each.
class SpinLock {
 public:
  void lock() noexcept {
    while (taken_.test_and_set(std::memory_order_acquire))
      while (taken_.test(std::memory_order_relaxed)) std::this_thread::yield();
  }
  void unlock() noexcept { taken_.clear(std::memory_order_release); }

 private:
  std::atomic_flag taken_;
};

struct Pool {
  SpinLock mutex;
  std::array<FreeBlock*, kSizes> free{};
  std::vector<void*> slabs;
  std::size_t slabBytes = 0;
  std::size_t inUse = 0;

  ~Pool() {
    for (void* slab : slabs) ::operator delete (slab, std::align_val_t{kStep});
  }

  // Carves a new slab into blocks of size class `k` and puts them on its list.
  void Refill(std::size_t k) {
    const std::size_t size = (k + 1) * kStep;
    const std::size_t count = kSlabBytes / size;
    auto* slab = static_cast<std::uint8_t*>(::operator new (count* size, std::align_val_t{kStep}));
    slabs.push_back(slab);
    slabBytes += count * size;
    // In address order, so blocks made one after another lie one after another.
    for (std::size_t i = count; i-- > 0;) {
      auto* block = reinterpret_cast<FreeBlock*>(slab + i * size);
      block->next = free[k];
      free[k] = block;
    }
  }
};

Pool& ThePool() {
  // Never destroyed: blocks may be given back while the program's statics go.
  static Pool* pool = new Pool;
  return *pool;
}

std::size_t SizeClass(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

void* PoolAllocate(std::size_t bytes) {
  if (!kPooled || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  Pool& pool = ThePool();
  const std::size_t k = SizeClass(bytes);
  std::lock_guard lock(pool.mutex);
  if (!pool.free[k]) pool.Refill(k);
  FreeBlock* block = pool.free[k];
  pool.free[k] = block->next;
  ++pool.inUse;
  return block;
}

void PoolFree(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!kPooled || bytes == 0 || bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  Pool& pool = ThePool();
  const std::size_t k = SizeClass(bytes);
  std::lock_guard lock(pool.mutex);
  auto* b = static_cast<FreeBlock*>(block);
  b->next = pool.free[k];
  pool.free[k] = b;
  --pool.inUse;
}

PoolFigures PoolNow() {
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  return {pool.slabBytes, pool.inUse};
}

}  // namespace engine

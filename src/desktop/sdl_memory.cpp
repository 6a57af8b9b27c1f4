/*
 * Gives SDL allocation functions whose fresh bytes are zero, including those a block gains when it
 * grows. With glibc they are thin wrappers that ask the heap how large a block is; elsewhere the
 * functions in `sized` store the size in front of what SDL sees. The four are installed together,
 * because a sized pointer is not the start of its heap block and only its own family can free it.
 */
#include "desktop/sdl_memory.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace desktop {
namespace {

#ifdef __GLIBC__
void* ZeroedMalloc(size_t size) { return std::calloc(1, size); }

void* ZeroedRealloc(void* memory, size_t size) {
  // Asked before realloc, which may free the old block. Growing from 24 usable bytes to 40 clears
  // bytes 24 to 39.
  const size_t before = memory ? malloc_usable_size(memory) : 0;
  void* grown = std::realloc(memory, size);
  if (grown) {
    const size_t after = malloc_usable_size(grown);
    if (after > before) std::memset(static_cast<char*>(grown) + before, 0, after - before);
  }
  return grown;
}

void ZeroedFree(void* memory) { std::free(memory); }
void* ZeroedCalloc(size_t count, size_t size) { return std::calloc(count, size); }
#endif

// Other C libraries (the web's, Android's) do not all say how large a block is, so each block
// carries its size in front of it, and a grown block's new part is zeroed from that.
constexpr size_t kHeader = alignof(std::max_align_t) > sizeof(size_t) ? alignof(std::max_align_t) : sizeof(size_t);

// The header is as wide as the strictest alignment, so what follows it is aligned like the block
// itself.
void* Payload(void* block) { return static_cast<char*>(block) + kHeader; }
void* Block(void* payload) { return static_cast<char*>(payload) - kHeader; }
size_t SizeOf(void* payload) {
  size_t size = 0;
  std::memcpy(&size, Block(payload), sizeof size);
  return size;
}

}  // namespace

namespace sized {

void* Malloc(size_t size) {
  // Adding the header would wrap round to a tiny block.
  if (size > static_cast<size_t>(-1) - kHeader) return nullptr;
  void* block = std::calloc(1, size + kHeader);
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  return Payload(block);
}

void* Calloc(size_t count, size_t size) {
  if (size != 0 && count > static_cast<size_t>(-1) / size) return nullptr;
  return Malloc(count * size);
}

void* Realloc(void* memory, size_t size) {
  if (!memory) return Malloc(size);
  if (size > static_cast<size_t>(-1) - kHeader) return nullptr;
  const size_t before = SizeOf(memory);
  void* block = std::realloc(Block(memory), size + kHeader);
  // The old block is untouched and still records its old size.
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  // From 100 to 160 bytes this clears 100 to 159. A shrunk block records its smaller size, so
  // growing it again clears the bytes it had given up.
  if (size > before) std::memset(static_cast<char*>(Payload(block)) + before, 0, size - before);
  return Payload(block);
}

void Free(void* memory) {
  if (memory) std::free(Block(memory));
}

}  // namespace sized

#ifdef __GLIBC__
void UseZeroedSdlMemory() { SDL_SetMemoryFunctions(ZeroedMalloc, ZeroedCalloc, ZeroedRealloc, ZeroedFree); }

void KeepHeapCompact() { mallopt(M_ARENA_MAX, 1); }
#else
void UseZeroedSdlMemory() { SDL_SetMemoryFunctions(sized::Malloc, sized::Calloc, sized::Realloc, sized::Free); }

void KeepHeapCompact() {}
#endif

}  // namespace desktop

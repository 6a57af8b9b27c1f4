#include "desktop/sdl_memory.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>

namespace desktop {

#ifdef __GLIBC__
namespace {

void* ZeroedMalloc(size_t size) { return std::calloc(1, size); }

void* ZeroedRealloc(void* memory, size_t size) {
  const size_t before = memory ? malloc_usable_size(memory) : 0;
  void* grown = std::realloc(memory, size);
  if (grown) {
    const size_t after = malloc_usable_size(grown);
    if (after > before) std::memset(static_cast<char*>(grown) + before, 0, after - before);
  }
  return grown;
}

}  // namespace

void UseZeroedSdlMemory() { SDL_SetMemoryFunctions(ZeroedMalloc, std::calloc, ZeroedRealloc, std::free); }

void KeepHeapCompact() { mallopt(M_ARENA_MAX, 1); }
#else
void KeepHeapCompact() {}
// Without the C library's usable sizes a grown buffer's new part cannot be found: SDL keeps its own.
void UseZeroedSdlMemory() {}
#endif

}  // namespace desktop

#pragma once
// SDL's memory, handed out zeroed. SDL_image's vector picture reader reads parts of the buffers it
// grows before writing them, so the same picture came out slightly different (a few hundred
// pixels of a gradient) depending on what the heap held before: from one thread to another, and
// from one run to the next once pictures are rasterised side by side. With zeroed memory every
// rasterisation of a picture is the same.
#include <cstddef>

namespace desktop {

// Call before SDL makes its first allocation; SDL_Quit keeps them. With glibc, memory SDL took
// before is still freed as usual (the same heap underneath); with other C libraries each block
// carries its size, so these must be SDL's functions from its start (the first thing main does).
void UseZeroedSdlMemory();

// The C library's heap set up for a game whose pictures come and go with its screens, decoded and
// drawn on several threads: one heap for all threads. Each thread's own heap kept what it had
// freed for itself, and the peak grew by about 0.1 MB with every round of the mini-games (3 to
// 5 MB over 30 rounds; with one heap, under 0.3 MB). Call it before any thread starts.
// Other allocators in the C library's place (mimalloc, jemalloc, tcmalloc) raised the peak of a
// headless run with every screenshot from 95 MB to between 98 and 159 MB with every setting
// tried, against the 100 MB the game keeps to, for at most a tenth off building the main scene
// (docs/performance.md): the program keeps this heap.
void KeepHeapCompact();

// Zeroed memory where the C library cannot say how large a block is (the web's, Android's): each
// block carries its size in front of it, so a grown block's new part is zeroed. Blocks of these
// go back only to these.
namespace sized {
void* Malloc(std::size_t size);
void* Calloc(std::size_t count, std::size_t size);
void* Realloc(void* memory, std::size_t size);
void Free(void* memory);
}  // namespace sized

}  // namespace desktop

#include "desktop/sdl_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "desktop/sdl_painter/texture_cache.h"

namespace {

std::vector<std::uint8_t> Bytes(SDL_Surface* s) {
  std::vector<std::uint8_t> out;
  if (!s) return out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
    out.insert(out.end(), row, row + static_cast<std::size_t>(s->w) * s->format->BytesPerPixel);
  }
  SDL_FreeSurface(s);
  return out;
}

// The shipped magazine cover came out a few hundred pixels different depending on what the heap
// held before; with SDL's memory zeroed, every rasterisation of it is the same, on any thread.
TEST(SdlMemoryTest, AVectorPictureComesOutTheSameWhateverTheHeapHeld) {
  desktop::UseZeroedSdlMemory();
  const std::string file = std::string(DAZZLE_ASSETS_DIR) + "/sprites/photoshoot/magazine_1.svg";
  auto load = [&] { return Bytes(desktop::LoadPictureSurface(file, 230, 340)); };
  const std::vector<std::uint8_t> first = load();
  ASSERT_EQ(first.size(), 230u * 340u * 4u);
  for (int round = 0; round < 3; ++round) {
    // Leave freed memory full of a pattern where SDL's next buffers will come from.
    std::vector<void*> junk;
    for (int i = 0; i < 64; ++i) {
      void* p = SDL_malloc(std::size_t{4096} << (i % 6));
      std::memset(p, 0xa5 + round, std::size_t{4096} << (i % 6));
      junk.push_back(p);
    }
    for (void* p : junk) SDL_free(p);
    EXPECT_TRUE(load() == first) << "round " << round;
  }
  std::vector<std::uint8_t> elsewhere;
  std::thread([&] { elsewhere = load(); }).join();
  EXPECT_TRUE(elsewhere == first);
}

// The allocator of C libraries without block sizes: whatever the heap held, every byte SDL is
// given reads zero, a grown block keeps what it held and zeroes the rest, and sizes that cannot be
// held are refused.
TEST(SdlMemoryTest, SizedBlocksComeZeroedAndGrowZeroed) {
  namespace sized = desktop::sized;
  // Freed memory full of a pattern where the next blocks will come from.
  for (int i = 0; i < 16; ++i) {
    void* junk = sized::Malloc(std::size_t{1000} << (i % 4));
    std::memset(junk, 0xa5, std::size_t{1000} << (i % 4));
    sized::Free(junk);
  }
  auto* p = static_cast<unsigned char*>(sized::Malloc(100));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
  EXPECT_EQ(std::vector<unsigned char>(p, p + 100), std::vector<unsigned char>(100, 0));
  std::memset(p, 7, 100);
  for (const std::size_t size : {std::size_t{50}, std::size_t{3000}, std::size_t{8000}}) {
    SCOPED_TRACE("grown to " + std::to_string(size));
    p = static_cast<unsigned char*>(sized::Realloc(p, size));
    ASSERT_NE(p, nullptr);
    const std::size_t kept = std::min<std::size_t>(size, 50);
    EXPECT_EQ(std::vector<unsigned char>(p, p + kept), std::vector<unsigned char>(kept, 7));
    EXPECT_EQ(std::vector<unsigned char>(p + kept, p + size), std::vector<unsigned char>(size - kept, 0));
  }
  sized::Free(p);
  auto* c = static_cast<unsigned char*>(sized::Calloc(10, 10));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::vector<unsigned char>(c, c + 100), std::vector<unsigned char>(100, 0));
  sized::Free(c);
  EXPECT_EQ(sized::Calloc(std::size_t(-1) / 2, 4), nullptr);
  EXPECT_EQ(sized::Malloc(std::size_t(-1) - 4), nullptr);
  void* fresh = sized::Realloc(nullptr, 16);
  ASSERT_NE(fresh, nullptr);
  sized::Free(fresh);
  sized::Free(nullptr);
}

}  // namespace

#include "desktop/sdl_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>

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

}  // namespace

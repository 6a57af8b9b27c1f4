#include "desktop/sdl_painter/kept_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/sprite.h"
#include "turned_items.h"

namespace {

using engine::DrawList;

using desktop::test_items::Turned;

// The SDL software renderer drawing into textures, as a window's renderer does.
class KeptFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer) << SDL_GetError();
    draw = std::make_unique<desktop::DrawListRenderer>(renderer);
  }
  void TearDown() override {
    draw.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // The texture's pixels.
  std::vector<std::uint32_t> Read(SDL_Texture* texture) {
    std::vector<std::uint32_t> px(kWidth * kHeight);
    SDL_SetRenderTarget(renderer, texture);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    return px;
  }
  // A frame at a quarter of the design size, like a small window.
  static constexpr int kWidth = 320, kHeight = 180;
  static constexpr float kScale = 0.25f;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<desktop::DrawListRenderer> draw;
};

TEST_F(KeptFrameTest, PatchedFramesMatchFramesDrawnWhole) {
  desktop::KeptFrame kept(renderer, *draw);
  for (int frame = 0; frame < 24; ++frame) {
    // A star turning and pulsing in one corner, a heart wandering across, and one that blinks.
    const DrawList list = desktop::test_items::Frame(frame);

    ASSERT_TRUE(kept.Update(list, kWidth, kHeight, kScale));
    desktop::KeptFrame fresh(renderer, *draw);
    ASSERT_TRUE(fresh.Update(list, kWidth, kHeight, kScale));
    EXPECT_TRUE(Read(kept.texture()) == Read(fresh.texture())) << "frame " << frame;
  }
}

TEST_F(KeptFrameTest, ANewSizeOrAForgottenFrameIsDrawnWhole) {
  auto a = desktop::test_items::Plain(255, 0, 0), b = desktop::test_items::Plain(0, 0, 255);
  desktop::KeptFrame kept(renderer, *draw);
  DrawList red;
  red.items.push_back(Turned(a, 640, 360, 1500, 0));
  ASSERT_TRUE(kept.Update(red, kWidth, kHeight, kScale));
  // Paint over the kept frame behind its back, as a lost device would: the next update with
  // the same list changes nothing unless told to forget.
  DrawList blue;
  blue.items.push_back(Turned(b, 640, 360, 1500, 0));
  desktop::KeptFrame other(renderer, *draw);
  ASSERT_TRUE(other.Update(blue, kWidth, kHeight, kScale));
  SDL_SetRenderTarget(renderer, kept.texture());
  SDL_RenderCopy(renderer, other.texture(), nullptr, nullptr);
  SDL_SetRenderTarget(renderer, nullptr);
  kept.Forget();
  ASSERT_TRUE(kept.Update(red, kWidth, kHeight, kScale));
  desktop::KeptFrame fresh(renderer, *draw);
  ASSERT_TRUE(fresh.Update(red, kWidth, kHeight, kScale));
  EXPECT_TRUE(Read(kept.texture()) == Read(fresh.texture()));
}

}  // namespace

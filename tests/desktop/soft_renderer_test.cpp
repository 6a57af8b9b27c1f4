#include "desktop/soft_renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/render/sprite.h"
#include "support/scoped_temp_folder.h"
#include "support/test_names.h"

using engine::DrawItem;
using engine::Vec2;

namespace {

constexpr std::uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff,
                        kBlack = 0xff000000;

// A picture of 2 x 2 pixels: red, green on top; white, blue below.
std::shared_ptr<engine::Sprite> Quadrants() {
  auto p = std::make_shared<engine::Picture>();
  p->width = p->height = 2;
  p->rgb = {255, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0, 255};
  return engine::Sprite::FromPicture(p, {0, 0}, {2, 2});
}

std::shared_ptr<engine::Sprite> Plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto p = std::make_shared<engine::Picture>();
  p->width = p->height = 1;
  p->rgb = {r, g, b};
  return engine::Sprite::FromPicture(p, {0, 0}, {1, 1});
}

DrawItem Item(std::shared_ptr<const engine::Sprite> sprite, Vec2 c0, Vec2 c1, Vec2 c2, Vec2 c3) {
  DrawItem item;
  item.sprite = std::move(sprite);
  item.corners[0] = c0;
  item.corners[1] = c1;
  item.corners[2] = c2;
  item.corners[3] = c3;
  return item;
}

DrawItem Upright(std::shared_ptr<const engine::Sprite> sprite, float x, float y, float w, float h) {
  return Item(std::move(sprite), {x, y}, {x + w, y}, {x + w, y + h}, {x, y + h});
}

class SoftRendererTest : public ::testing::Test {
 protected:
  std::uint32_t At(const desktop::SoftRenderer& r, int x, int y) const { return r.pixels()[y * 64 + x]; }
  void Draw(engine::DrawList list) {
    list.clear = {0, 0, 0, 1};
    renderer.Draw(list);
  }
  desktop::SoftRenderer renderer{64, 64, 2};
};

struct Placement {
  const char* what;
  Vec2 c[4];
  // The screen pixels of the picture's top left, top right, bottom right and bottom left.
  int px[4][2];
};

class PlacementTest : public SoftRendererTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, PutsEachCornerOfThePictureAtItsCorner) {
  const Placement& p = GetParam();
  engine::DrawList list;
  list.items.push_back(Item(Quadrants(), p.c[0], p.c[1], p.c[2], p.c[3]));
  Draw(list);
  const std::uint32_t want[4] = {kRed, kGreen, kBlue, kWhite};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(renderer, p.px[i][0], p.px[i][1]), want[i]) << p.what << " corner " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Quads, PlacementTest,
    ::testing::Values(
        Placement{"upright", {{10, 10}, {12, 10}, {12, 12}, {10, 12}}, {{10, 10}, {11, 10}, {11, 11}, {10, 11}}},
        Placement{"between pixels",
                  {{10.3f, 10.2f}, {12.3f, 10.2f}, {12.3f, 12.2f}, {10.3f, 12.2f}},
                  {{10, 10}, {11, 10}, {11, 11}, {10, 11}}},
        Placement{
            "four times as large", {{20, 20}, {28, 20}, {28, 28}, {20, 28}}, {{20, 20}, {27, 20}, {27, 27}, {20, 27}}},
        Placement{"a quarter turn clockwise",
                  {{32, 30}, {32, 32}, {30, 32}, {30, 30}},
                  {{31, 30}, {31, 31}, {30, 31}, {30, 30}}},
        Placement{"mirrored", {{42, 40}, {40, 40}, {40, 42}, {42, 42}}, {{41, 40}, {40, 40}, {40, 41}, {41, 41}}},
        Placement{"upside down", {{52, 52}, {50, 52}, {50, 50}, {52, 50}}, {{51, 51}, {50, 51}, {50, 50}, {51, 50}}}),
    [](const auto& info) { return testnames::Identifier(info.param.what); });

TEST_F(SoftRendererTest, DrawsOnlyInsideTheQuad) {
  engine::DrawList list;
  list.items.push_back(Upright(Plain(255, 255, 255), 10, 10, 4, 3));
  DrawItem rect;
  rect.kind = DrawItem::Kind::Rect;
  rect.color = {0, 0, 1, 1};
  rect.corners[0] = {30, 30};
  rect.corners[1] = {33, 30};
  rect.corners[2] = {33, 32};
  rect.corners[3] = {30, 32};
  list.items.push_back(rect);
  Draw(list);
  for (auto [x, y] : {std::pair{10, 10}, {13, 12}}) EXPECT_EQ(At(renderer, x, y), kWhite) << x << "," << y;
  for (auto [x, y] : {std::pair{9, 10}, {14, 10}, {10, 9}, {10, 13}})
    EXPECT_EQ(At(renderer, x, y), kBlack) << x << "," << y;
  for (auto [x, y] : {std::pair{30, 30}, {32, 31}}) EXPECT_EQ(At(renderer, x, y), 0xff0000ffu) << x << "," << y;
  for (auto [x, y] : {std::pair{33, 31}, {31, 32}, {29, 30}}) EXPECT_EQ(At(renderer, x, y), kBlack) << x << "," << y;
}

TEST_F(SoftRendererTest, ShowsThePartOfThePictureItNames) {
  engine::DrawList list;
  DrawItem right = Upright(Quadrants(), 5, 5, 1, 2);
  right.uv0 = {0.5f, 0};
  right.uv1 = {1, 1};
  list.items.push_back(right);
  Draw(list);
  EXPECT_EQ(At(renderer, 5, 5), kGreen);
  EXPECT_EQ(At(renderer, 5, 6), kBlue);
}

// A run through every screen keeps only so many pictures: those the next frame does not show go,
// and come back as they were when they are shown again.
TEST_F(SoftRendererTest, KeepsPicturesWithinABudgetAndDrawsDroppedOnesAgain) {
  std::vector<std::shared_ptr<engine::Sprite>> big;
  for (int i = 0; i < 6; ++i) {
    auto p = std::make_shared<engine::Picture>();
    p->width = p->height = 1500;  // 9 MB kept each
    p->rgb.assign(std::size_t{1500} * 1500 * 3, static_cast<std::uint8_t>(40 * i));
    big.push_back(engine::Sprite::FromPicture(p, {0, 0}, {1500, 1500}));
  }
  engine::DrawList screen;
  for (int i = 0; i < 6; ++i) screen.items.push_back(Upright(big[i], 10.f * i, 0, 10, 64));
  Draw(screen);
  const std::vector<std::uint32_t> first = renderer.pixels();
  const std::size_t all = renderer.pictureBytes();
  EXPECT_GE(all, std::size_t{6} * 1500 * 1500 * 4);  // all shown at once: all kept
  engine::DrawList other;
  other.items.push_back(Upright(Quadrants(), 0, 0, 64, 64));
  Draw(other);
  EXPECT_LE(renderer.pictureBytes(), std::size_t{48} << 20);
  EXPECT_LT(renderer.pictureBytes(), all);
  Draw(screen);
  EXPECT_EQ(renderer.pixels(), first);
}

TEST_F(SoftRendererTest, TintsAndFadesOverWhatIsBelow) {
  engine::DrawList list;
  list.items.push_back(Upright(Plain(255, 255, 255), 0, 0, 64, 64));
  DrawItem half = Upright(Plain(255, 255, 255), 10, 10, 2, 2);
  half.color = {0, 0, 1, 0.5f};  // half-transparent blue over white
  list.items.push_back(half);
  DrawItem hidden = Upright(Plain(0, 0, 0), 20, 20, 2, 2);
  hidden.color = {1, 1, 1, 0};
  list.items.push_back(hidden);
  Draw(list);
  const std::uint32_t p = At(renderer, 10, 10);
  EXPECT_NEAR(static_cast<int>(p >> 16 & 255), 128, 2);
  EXPECT_NEAR(static_cast<int>(p >> 8 & 255), 128, 2);
  EXPECT_EQ(p & 255, 255u);
  EXPECT_EQ(At(renderer, 20, 20), kWhite);
}

class SoftRendererFileTest : public SoftRendererTest {
 protected:
  // A 4 x 4 picture file: the left half opaque red, the right half clear black.
  std::shared_ptr<engine::Sprite> HalfRed() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        std::uint8_t* p = px + y * s->pitch + x * 4;
        p[0] = p[3] = x < 2 ? 255 : 0;
        p[1] = p[2] = 0;
      }
    const auto file = temp / "half.png";
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    std::string error;
    auto sprite = engine::Sprite::FromFile(file, error);
    EXPECT_TRUE(sprite) << error;
    return sprite;
  }
  engine::testing::ScopedTempFolder temp;
};

// Smooth sampling of a picture's clear parts must not darken its edges.
TEST_F(SoftRendererFileTest, EdgesBlendWithoutADarkFringe) {
  engine::DrawList list;
  list.items.push_back(Upright(Plain(255, 255, 255), 0, 0, 64, 64));
  list.items.push_back(Item(HalfRed(), {10, 10}, {30, 13}, {27, 33}, {7, 30}));  // turned and scaled
  Draw(list);
  int blended = 0;
  for (std::uint32_t p : renderer.pixels()) {
    const int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
    EXPECT_GE(r, 254);  // between white and red, never darker
    EXPECT_NEAR(g, b, 1);
    if (g > 5 && g < 250) ++blended;
  }
  EXPECT_GT(blended, 10);
}

TEST_F(SoftRendererFileTest, TheResultDoesNotDependOnTheThreads) {
  engine::DrawList list;
  auto half = HalfRed();
  auto quads = Quadrants();
  for (int i = 0; i < 40; ++i) {
    const float x = static_cast<float>(i * 37 % 60), y = static_cast<float>(i * 23 % 60), s = 2.0f + i % 5;
    const float turn = i * 0.7f;
    const Vec2 a{std::cos(turn) * s * 2, std::sin(turn) * s * 2}, b{-std::sin(turn) * s * 2, std::cos(turn) * s * 2};
    DrawItem item =
        Item(i % 2 ? half : quads, {x, y}, {x + a.x, y + a.y}, {x + a.x + b.x, y + a.y + b.y}, {x + b.x, y + b.y});
    item.color = {1, 0.8f, 0.6f, 0.3f + (i % 7) * 0.1f};
    list.items.push_back(item);
  }
  desktop::SoftRenderer one(64, 64, 1), many(64, 64, 5);
  one.Draw(list);
  many.Draw(list);
  EXPECT_TRUE(one.pixels() == many.pixels());
}

TEST_F(SoftRendererTest, WritesTextInsideItsBox) {
  if (TTF_Init() != 0 || !std::filesystem::exists(desktop::FontBook::kRegularFont)) GTEST_SKIP() << "no font";
  engine::DrawList list;
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.text = "Hi";
  text.fontSize = 20;
  text.corners[0] = {8, 20};
  text.corners[1] = {56, 20};
  text.corners[2] = {56, 44};
  text.corners[3] = {8, 44};
  list.items.push_back(text);
  Draw(list);
  int inside = 0, outside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if ((At(renderer, x, y) & 0xff) > 128) (x >= 8 && x < 56 && y >= 20 && y < 44 ? inside : outside)++;
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

// Pictures come in several byte orders (vector pictures as RGBA bytes, letters as ARGB words):
// every one turns into the same premultiplied pixels as SDL's own conversion and premultiplier
// make, for every pair of colour and alpha.
struct SurfaceFormat {
  const char* name;
  std::uint32_t format;
};

class PremultiplyTest : public ::testing::TestWithParam<SurfaceFormat> {};

TEST_P(PremultiplyTest, MatchesSdlForEveryColourAndAlpha) {
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(argb, nullptr);
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c < 256; ++c) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) + a * argb->pitch);
      row[c] =
          std::uint32_t(a) << 24 | std::uint32_t(c) << 16 | std::uint32_t(255 - c) << 8 | std::uint32_t(c * 7 & 255);
    }
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(argb, GetParam().format, 0);
  ASSERT_NE(surface, nullptr);
  SDL_Surface* back = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  std::vector<std::uint32_t> expected(256 * 256);
  ASSERT_EQ(SDL_PremultiplyAlpha(256, 256, SDL_PIXELFORMAT_ARGB8888, back->pixels, back->pitch,
                                 SDL_PIXELFORMAT_ARGB8888, expected.data(), 256 * 4),
            0);
  const desktop::SoftTexture t = desktop::SoftTexture::FromSurface(surface);
  EXPECT_EQ(t.width, 256);
  EXPECT_EQ(t.height, 256);
  EXPECT_TRUE(t.pixels == expected);
  SDL_FreeSurface(back);
  SDL_FreeSurface(surface);
  SDL_FreeSurface(argb);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, PremultiplyTest,
                         ::testing::Values(SurfaceFormat{"rgba_bytes", SDL_PIXELFORMAT_RGBA32},
                                           SurfaceFormat{"argb", SDL_PIXELFORMAT_ARGB8888},
                                           SurfaceFormat{"rgba", SDL_PIXELFORMAT_RGBA8888},
                                           SurfaceFormat{"bgra", SDL_PIXELFORMAT_BGRA8888},
                                           SurfaceFormat{"rgb_bytes", SDL_PIXELFORMAT_RGB24},
                                           SurfaceFormat{"argb_10_bits", SDL_PIXELFORMAT_ARGB2101010}),
                         [](const ::testing::TestParamInfo<SurfaceFormat>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

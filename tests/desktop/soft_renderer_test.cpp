/*
 * Checks the software renderer by drawing small lists of items and reading back its ARGB pixels.
 * Expected values come from one of three places: colours worked out by hand, sampling and blending
 * sums written out in the test, or a second renderer that drew the same frame whole, or on one
 * thread. The fixtures build on each other: the base one holds a 64 x 64 renderer, and the one
 * above it adds a temp folder for picture files that are written, loaded as sprites and then
 * drawn. Comparisons between two renderers are exact, while those against sums allow a few levels
 * for rounding.
 */
#include "desktop/soft/soft_renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "runner/changed_areas.h"
#include "support/scoped_temp_folder.h"
#include "support/test_names.h"
#include "turned_items.h"

using engine::DrawItem;
using engine::Vec2;

namespace {

using desktop::test_items::Quad;
using desktop::test_items::Quadrants;
using desktop::test_items::Ramps;
using desktop::test_items::Upright;

// Pixels are 0xAARRGGBB words. Kept colours are compared whole, so the alpha byte has to be ff as
// well.
constexpr std::uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff,
                        kBlack = 0xff000000;

// One texel stretched over whatever quad it is given, so the place sampled cannot change the
// colour. Each call makes a new sprite, even for the same colour.
std::shared_ptr<engine::Sprite> Plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto p = std::make_shared<engine::Picture>();
  p->width = p->height = 1;
  p->rgb = {r, g, b};
  return engine::Sprite::FromPicture(p, {0, 0}, {1, 1});
}

// Holds one renderer for the length of a test, so successive draws within a test go to the same
// canvas and the same store of pictures.
class SoftRendererTest : public ::testing::Test {
 protected:
  // The row length of 64 is fixed here, so this reads only canvases 64 pixels wide. Tests that
  // resize to another width index pixels() themselves.
  std::uint32_t At(const desktop::SoftRenderer& r, int x, int y) const { return r.pixels()[y * 64 + x]; }
  // Takes the list by value, as it overwrites the clear colour with opaque black; a pixel no item
  // covers then equals kBlack exactly. Tests that need another background call the renderer
  // directly.
  void Draw(engine::DrawList list) {
    list.clear = {0, 0, 0, 1};
    renderer.Draw(list);
  }
  desktop::SoftRenderer renderer{64, 64, 2};
};

// Corners run clockwise round the picture from its own top left, wherever that lands on the
// screen. For the quarter turn, the top left goes to (32, 30) and the top right to (32, 32), so
// the picture's top edge runs down the right side, and red is expected at pixel (31, 30) with
// green below it.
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
  // The colours wanted below are in this same corner order, so swapping two corners, or a turn the
  // wrong way, shows up as a wrong colour and not just a wrong outline.
  list.items.push_back(Quad(Quadrants(), p.c[0], p.c[1], p.c[2], p.c[3]));
  Draw(list);
  const std::uint32_t want[4] = {kRed, kGreen, kBlue, kWhite};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(renderer, p.px[i][0], p.px[i][1]), want[i]) << p.what << " corner " << i;
}

// A pixel belongs to a quad when its centre does. An edge from 10 to 12 holds the centres 10.5 and
// 11.5, so it fills pixels 10 and 11; moved to 10.3 and 12.3 it still holds the same two, which is
// why the second case expects the same pixels as the first.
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

// Right and bottom edges are exclusive. The picture at 10, 10 of size 4 x 3 fills columns 10 to 13
// and rows 10 to 12, so (13, 12) is its last pixel, and (14, 10) and (10, 13) are the first ones
// past it. The plain rectangle follows the same rule with no sprite set.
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

// The uv range picks the right half of the picture at its full height. Drawn 1 x 2 pixels, that
// leaves the top right quadrant above the bottom right one, so green stands over blue.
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
  // Six pictures of 1500 x 1500 x 4 = 9,000,000 bytes make 54,000,000, more than the 48 << 20 =
  // 50,331,648 checked below, so they cannot all stay once another frame is drawn. Fewer or
  // smaller ones would fit, and nothing would have to be dropped.
  std::vector<std::shared_ptr<engine::Sprite>> big;
  for (int i = 0; i < 6; ++i) {
    auto p = std::make_shared<engine::Picture>();
    p->width = p->height = 1500;  // 9 MB kept each
    // The source has three bytes per pixel, but the renderer keeps four, which is what the byte
    // counts below go by. Each picture gets its own grey, from 0 to 200, so one brought back in
    // place of another would change the pixels.
    p->rgb.assign(std::size_t{1500} * 1500 * 3, static_cast<std::uint8_t>(40 * i));
    big.push_back(engine::Sprite::FromPicture(p, {0, 0}, {1500, 1500}));
  }
  engine::DrawList screen;
  for (int i = 0; i < 6; ++i) screen.items.push_back(Upright(big[i], 10.f * i, 0, 10, 64));
  Draw(screen);
  // A copy, since the two draws that follow overwrite the renderer's pixels. The strips are 10
  // wide and end at column 60, so the last four columns show the clear colour.
  const std::vector<std::uint32_t> first = renderer.pixels();
  const std::size_t all = renderer.pictureBytes();
  EXPECT_GE(all, std::size_t{6} * 1500 * 1500 * 4);  // all shown at once: all kept
  engine::DrawList other;
  // Shows none of the six, so each of them may go. A frame's own pictures are kept even beyond the
  // budget, as the first draw shows.
  other.items.push_back(Upright(Quadrants(), 0, 0, 64, 64));
  Draw(other);
  EXPECT_LE(renderer.pictureBytes(), std::size_t{48} << 20);
  EXPECT_LT(renderer.pictureBytes(), all);
  Draw(screen);
  EXPECT_EQ(renderer.pixels(), first);
}

// The tint turns white into blue, and half of it goes over white: red and green become 0 * 0.5 +
// 255 * 0.5 = 127.5, hence 128 give or take 2, while blue is 255 in both layers and must stay
// exactly 255. The black picture with alpha 0 must leave no trace at all.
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
    // RGBA32 names the order of the bytes in memory, red first, on machines of either endianness.
    // That is why the pixels can be written below as p[0] to p[3].
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        // Rows are stepped by the surface's pitch, which may be larger than width * 4.
        std::uint8_t* p = px + y * s->pitch + x * 4;
        // Red and alpha are set together, so the clear half is black with alpha 0. That hidden
        // black is what a wrong blend would pull into the edge.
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
  // A 23 x 6 picture file of grey stripes a column wide, from clear to nearly opaque in five steps.
  std::shared_ptr<engine::Sprite> Stripes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 23, 6, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 23; ++x) {
        std::uint8_t* p = px + y * s->pitch + x * 4;
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(40 * y);
        // Alpha takes the values 0, 63, 126, 189 and 252 across the columns, and the grey steps by
        // 40 down the rows. A picture shifted by one column or one row therefore gives other
        // pixels.
        p[3] = static_cast<std::uint8_t>(x % 5 * 63);
      }
    const auto file = temp / "stripes.png";
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    std::string error;
    auto sprite = engine::Sprite::FromFile(file, error);
    EXPECT_TRUE(sprite) << error;
    return sprite;
  }
  // Lives as long as the test, so the picture files are still there when the sprites are drawn and
  // not only when they are made.
  engine::testing::ScopedTempFolder temp;
};

// Smooth sampling of a picture's clear parts must not darken its edges.
TEST_F(SoftRendererFileTest, EdgesBlendWithoutADarkFringe) {
  engine::DrawList list;
  list.items.push_back(Upright(Plain(255, 255, 255), 0, 0, 64, 64));
  // The corners make a turned square about 20 pixels wide for 4 texels, so the step from red to
  // clear is spread over several pixels.
  list.items.push_back(Quad(HalfRed(), {10, 10}, {30, 13}, {27, 33}, {7, 30}));  // turned and scaled
  Draw(list);
  int blended = 0;
  // Red over white keeps the red channel at 255 while green and blue fall together. Halfway
  // between a red and a clear texel, weighted colour gives 127.5 + 127.5 = 255; mixing the hidden
  // black in unweighted would give 127.5 * 0.5 + 127.5 = about 191.
  for (std::uint32_t p : renderer.pixels()) {
    const int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
    EXPECT_GE(r, 254);  // between white and red, never darker
    EXPECT_NEAR(g, b, 1);
    if (g > 5 && g < 250) ++blended;
  }
  // Makes sure there were soft edge pixels to judge; with hard edges the checks above would pass
  // without testing the blend.
  EXPECT_GT(blended, 10);
}

TEST_F(SoftRendererFileTest, TheResultDoesNotDependOnTheThreads) {
  engine::DrawList list;
  auto half = HalfRed();
  auto quads = Quadrants();
  // Forty see-through items that overlap and run past the canvas edge. Because they are
  // see-through, the result depends on the order in which they are blended, so each thread has to
  // keep the list's order for its pixels.
  for (int i = 0; i < 40; ++i) {
    // Scatters the items without a random source, so each run draws the same list. For i = 7, x =
    // 259 % 60 = 19, y = 161 % 60 = 41 and s = 4, which gives sides 8 pixels long.
    const float x = static_cast<float>(i * 37 % 60), y = static_cast<float>(i * 23 % 60), s = 2.0f + i % 5;
    const float turn = i * 0.7f;
    // b is a turned by a quarter, so each item is a turned square with sides of 2 * s.
    const Vec2 a{std::cos(turn) * s * 2, std::sin(turn) * s * 2}, b{-std::sin(turn) * s * 2, std::cos(turn) * s * 2};
    DrawItem item =
        Quad(i % 2 ? half : quads, {x, y}, {x + a.x, y + a.y}, {x + a.x + b.x, y + a.y + b.y}, {x + b.x, y + b.y});
    item.color = {1, 0.8f, 0.6f, 0.3f + (i % 7) * 0.1f};
    list.items.push_back(item);
  }
  desktop::SoftRenderer one(64, 64, 1), many(64, 64, 5);
  one.Draw(list);
  many.Draw(list);
  // Compared as one bool, since printing two whole canvases on failure would be of no use.
  EXPECT_TRUE(one.pixels() == many.pixels());
}

// Every pixel inside a turned, mirrored or scaled picture shows the picture smoothly sampled at
// its centre, faded and tinted over white: checked against the plain sums at every pixel.
TEST_F(SoftRendererTest, SmoothSamplingFollowsThePictureAtEveryPixel) {
  struct Placing {
    const char* what;
    Vec2 c0, across, down;
  };
  const Placing placings[] = {
      {"larger", {3, 4}, {57, 0}, {0, 55}},
      {"smaller", {20.3f, 21.6f}, {11.1f, 0}, {0, 12.7f}},
      {"turned", {30, 2}, {30, 22}, {-22, 30}},
      {"mirrored and turned", {60, 40}, {-40, -12}, {-10, 20}},
  };
  auto ramps = Ramps();
  for (const Placing& p : placings) {
    for (const float alpha : {1.0f, 0.6f}) {
      engine::DrawList list;
      list.items.push_back(Upright(Plain(255, 255, 255), 0, 0, 64, 64));
      DrawItem item = Quad(ramps, p.c0, p.c0 + p.across, p.c0 + p.across + p.down, p.c0 + p.down);
      item.color = {1, 0.8f, 1, alpha};
      list.items.push_back(item);
      Draw(list);
      int checked = 0;
      // The cross product of the two sides, used to solve for the place in the picture. It is
      // negative for the mirrored placing (-40 * 20 - 12 * 10 = -920), but the sums it divides
      // change sign too, so u and v still run from 0 to 1 inside.
      const float det = p.across.x * p.down.y - p.across.y * p.down.x;
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          // The pixel's centre in the picture's texels, from the texel centres' grid.
          const float dx = x + 0.5f - p.c0.x, dy = y + 0.5f - p.c0.y;
          // Solves d = u * across + v * down. In the \"larger\" placing at alpha 1, pixel (10, 10)
          // has dx = 7.5, so u = 7.5 / 57 = 0.132 and tx = 0.132 * 16 - 0.5 = 1.6, which gives a
          // red of about 16 * 1.6 = 26.
          const float u = (dx * p.down.y - dy * p.down.x) / det, v = (p.across.x * dy - p.across.y * dx) / det;
          // Texel n of 16 has its centre at (n + 0.5) / 16, so taking off a half puts whole
          // numbers on the texel centres.
          const float tx = u * 16 - 0.5f, ty = v * 16 - 0.5f;
          // Leaves out pixels outside the picture and those near its border, where the edge has a
          // say in the colour and the plain ramp no longer holds.
          if (tx < 0.5f || tx > 14.5f || ty < 0.5f || ty > 14.5f) continue;
          const std::uint32_t got = At(renderer, x, y);
          // The ramps give 16 per texel, red across and green down, with blue steady at 100. Being
          // linear, they make smooth sampling equal to the ramp at a fractional place, so no
          // neighbouring texels have to be mixed here.
          const float red = 16 * tx * alpha + 255 * (1 - alpha), green = 16 * ty * 0.8f * alpha + 255 * (1 - alpha);
          const float blue = 100 * alpha + 255 * (1 - alpha);
          ASSERT_NEAR(static_cast<float>(got >> 16 & 255), red, 3) << p.what << " " << alpha << " at " << x << "," << y;
          ASSERT_NEAR(static_cast<float>(got >> 8 & 255), green, 3)
              << p.what << " " << alpha << " at " << x << "," << y;
          ASSERT_NEAR(static_cast<float>(got & 255), blue, 2) << p.what << " " << alpha << " at " << x << "," << y;
          ++checked;
        }
      // Guards against a placing where the skip above leaves nearly no pixel to check.
      EXPECT_GT(checked, 60) << p.what;
    }
  }
}

// A frame of moving, turning, growing and fading pictures, some of them with clear parts, over a
// background: what a window redraws piece by piece.
engine::DrawList Moving(int frame, const std::shared_ptr<engine::Sprite>& clear,
                        const std::shared_ptr<engine::Sprite>& quads, const std::shared_ptr<engine::Sprite>& stripes) {
  // The frame number alone decides the list, so a frame can be built twice with the same geometry.
  // The plain background ends at row 40, which leaves the clear colour showing below it.
  engine::DrawList list;
  list.clear = {0.2f, 0.1f, 0.3f, 1};
  list.items.push_back(Upright(Plain(120, 180, 255), 0, 0, 64, 40));
  for (int i = 0; i < 6; ++i) {
    // Items 0 and 3 never turn and the odd ones grow, so item 0 stays put while its neighbours
    // change around it. In frame 5, item 1 has turned to 0.2 * 5 + 1 = 2 radians and grown to 5 +
    // 1 + 1.85 = 7.85 pixels.
    const float turn = (i % 3 == 0 ? 0 : 0.2f * frame + i), size = 5 + i + (i % 2 ? 0.37f * frame : 0);
    const float x = 4 + 9.3f * i + (i == 2 ? 1.7f * frame : 0), y = 6 + 7.1f * i;
    const Vec2 a{std::cos(turn) * size, std::sin(turn) * size}, b{-std::sin(turn) * size, std::cos(turn) * size};
    DrawItem item =
        Quad(i % 2 ? clear : quads, {x, y}, {x + a.x, y + a.y}, {x + a.x + b.x, y + a.y + b.y}, {x + b.x, y + b.y});
    // Only item 4 fades, from 0.2 up to 0.7 and back again every six frames; the others stay
    // opaque apart from what is clear in their own pictures.
    item.color = {1, 0.9f, 0.7f, i == 4 ? 0.2f + 0.1f * (frame % 6) : 1};
    list.items.push_back(item);
  }
  // Upright at one texel per pixel, as it is and tinted.
  list.items.push_back(Upright(stripes, static_cast<float>(3 + frame), 44, 23, 6));
  DrawItem tinted = Upright(stripes, 30, static_cast<float>(40 + frame % 3), 23, 6);
  tinted.color = {1, 0.5f, 0.25f, 0.8f};
  list.items.push_back(tinted);
  return list;
}

// Upright at one texel per pixel, each pixel is its texel, tinted, over what was below.
TEST_F(SoftRendererFileTest, PicturesAtOneTexelPerPixelShowEachTexel) {
  auto stripes = Stripes();
  // The first tint leaves the picture as it is and the second changes both colour and alpha, so
  // plain copying and tinting are each checked with the same sums.
  for (const engine::Color tint : {engine::Color{1, 1, 1, 1}, engine::Color{1, 0.5f, 0.25f, 0.8f}}) {
    engine::DrawList list;
    list.items.push_back(Upright(Plain(200, 100, 50), 0, 0, 64, 64));
    // Each copy starts 5 columns further right, where the alpha pattern repeats, and 7 rows lower,
    // one more than its height, so an uncovered row lies between two copies.
    for (int row = 0; row < 3; ++row) {
      DrawItem item = Upright(stripes, static_cast<float>(row * 5), static_cast<float>(row * 7), 23, 6);
      item.color = tint;
      list.items.push_back(item);
    }
    Draw(list);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) {
        float r = 200, g = 100, b = 50;
        for (int row = 0; row < 3; ++row) {
          const int tx = x - row * 5, ty = y - row * 7;
          if (tx < 0 || tx >= 23 || ty < 0 || ty >= 6) continue;
          // Worked for texel (2, 5) without a tint: alpha is 126 / 255 = 0.494 and grey is 200, so
          // green over the background's 100 becomes 200 * 0.494 + 100 * 0.506 = 149.4.
          const float a = (tx % 5 * 63) / 255.f * tint.a, grey = 40.f * ty;
          r = grey * tint.r * a + r * (1 - a);
          g = grey * tint.g * a + g * (1 - a);
          b = grey * tint.b * a + b * (1 - a);
        }
        const std::uint32_t got = At(renderer, x, y);
        ASSERT_NEAR(static_cast<float>(got >> 16 & 255), r, 3) << x << "," << y;
        ASSERT_NEAR(static_cast<float>(got >> 8 & 255), g, 3) << x << "," << y;
        ASSERT_NEAR(static_cast<float>(got & 255), b, 3) << x << "," << y;
      }
  }
}

// Width and height are the design's 64 times the scale, rounded up: 64 * 0.73 = 46.72 gives 47 and
// 64 * 1.51 = 96.64 gives 97. At those two scales the design ends inside the last column and row.
struct CanvasCase {
  const char* name;
  int width, height;  // pixels of the canvas
  float scale;        // canvas pixels per design pixel
};

class SoftRendererAreaTest : public SoftRendererFileTest, public ::testing::WithParamInterface<CanvasCase> {};

// A window keeps its last frame and redraws only where the next one changed: the result must be the
// frame drawn whole, at any size of the window, with areas starting and ending on any column.
TEST_P(SoftRendererAreaTest, DrawingOnlyTheChangedAreasGivesTheWholeFrame) {
  const CanvasCase& c = GetParam();
  auto clear = HalfRed();
  auto quads = Quadrants();
  auto stripes = Stripes();
  desktop::SoftRenderer kept(64, 64, 3);
  // Resized before the first draw, as the frames that follow build on the pixels already held. The
  // areas handed over are in canvas pixels, not design units.
  kept.Resize(c.width, c.height, c.scale);
  engine::DrawList shown = Moving(0, clear, quads, stripes);
  kept.Draw(shown);
  for (int frame = 1; frame < 12; ++frame) {
    const engine::DrawList list = Moving(frame, clear, quads, stripes);
    std::vector<desktop::PixelArea> areas;
    // Each area is widened to whole canvas pixels, down on the left and top, up on the right and
    // bottom. At scale 1.51 a span from 10 to 20 is 15.1 to 30.2 and becomes 15 to 31; rounding
    // inwards would leave stale pixels along the edge.
    for (const runner::Area& a : runner::ChangedAreas(shown, list))
      areas.push_back({static_cast<int>(std::floor(a.left * c.scale)), static_cast<int>(std::floor(a.top * c.scale)),
                       static_cast<int>(std::ceil(a.right * c.scale)),
                       static_cast<int>(std::ceil(a.bottom * c.scale))});
    // Something moves in each frame, so no area at all would mean that a change was missed.
    ASSERT_FALSE(areas.empty());
    // One thread for some frames, all of them for the others.
    kept.Draw(list, areas, frame % 2 ? 1 << 30 : 0);
    // Made anew for each frame, so it holds nothing from earlier ones and can serve as the
    // reference.
    desktop::SoftRenderer whole(64, 64, 1);
    whole.Resize(c.width, c.height, c.scale);
    whole.Draw(list);
    ASSERT_TRUE(kept.pixels() == whole.pixels()) << "frame " << frame;
    // The next areas are worked out against what the kept canvas shows now. Without this step they
    // would be differences from frame 0, and places where a later frame had drawn could stay
    // stale.
    shown = list;
  }
}

INSTANTIATE_TEST_SUITE_P(Canvases, SoftRendererAreaTest,
                         ::testing::Values(CanvasCase{"DesignSize", 64, 64, 1}, CanvasCase{"Smaller", 47, 47, 0.73f},
                                           CanvasCase{"Larger", 97, 97, 1.51f}),
                         [](const ::testing::TestParamInfo<CanvasCase>& info) { return std::string(info.param.name); });

// A patch of the screen may start and end at any column and row inside an item: the pixels drawn
// there must be those of the whole frame, whatever the item is, or the window shows seams where a
// patch edge cuts it.
struct PatchCase {
  const char* name;
  bool text;  // needs the game's font
  // Appends the case's items on top of the background already in the list, so the list must not be
  // cleared here.
  std::function<void(std::vector<DrawItem>&)> add;
};

// An upright text box with its corners in the same clockwise order as the pictures. An outline of
// 0 means plain letters.
DrawItem Text(const char* words, Vec2 at, Vec2 size, float outline = 0) {
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.text = words;
  text.fontSize = 13;
  text.outline = outline;
  text.corners[0] = at;
  text.corners[1] = {at.x + size.x, at.y};
  text.corners[2] = at + size;
  text.corners[3] = {at.x, at.y + size.y};
  return text;
}

DrawItem Coloured(DrawItem item, engine::Color c) {
  item.color = c;
  return item;
}

// Found by GoogleTest through the argument's type when it prints a parameter. Without it the
// struct would be shown as raw bytes.
void PrintTo(const PatchCase& c, std::ostream* out) { *out << c.name; }

class PatchTest : public SoftRendererTest, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(PatchTest, APatchCuttingAnItemShowsItAsTheWholeFrameDoes) {
  const PatchCase& c = GetParam();
  // TTF_Init runs only for the cases with text, so the others do not depend on the font or its
  // library.
  if (c.text && (TTF_Init() != 0 || !std::filesystem::exists(desktop::FontBook::kRegularFont)))
    GTEST_SKIP() << "no font";
  engine::DrawList list;
  list.clear = {0.1f, 0.2f, 0.3f, 1};
  list.items.push_back(Upright(Plain(30, 60, 90), 0, 0, 64, 64));
  c.add(list.items);
  desktop::SoftRenderer whole(64, 64, 1);
  whole.Draw(list);
  // The screen tiled with patches of odd sizes from an odd offset, drawn on one thread and on
  // several; and single areas starting at every column and a few rows.
  for (int size : {3, 5, 7, 11})
    for (int offset : {0, 1, 2}) {
      // The first patch starts at or before column 0 and row 0 (offset 2 with size 3 starts at
      // column 0, row -1) and the last ones may pass 64. They meet without gaps, so a fresh
      // renderer fills its whole canvas and can be compared in full. Being two wider than high,
      // they cut items at different steps across and down.
      std::vector<desktop::PixelArea> patches;
      for (int top = offset - size; top < 64; top += size)
        for (int left = offset - size + 1; left < 64; left += size + 2)
          patches.push_back({left, top, left + size + 2, top + size});
      for (int threads : {1, 4}) {
        desktop::SoftRenderer part(64, 64, threads);
        part.Draw(list, patches, threads == 1 ? 1 << 30 : 0);
        ASSERT_TRUE(part.pixels() == whole.pixels()) << "patches of " << size << " from " << offset;
      }
    }
  for (int top : {0, 7, 13})
    for (int left = 0; left < 64; ++left) {
      desktop::SoftRenderer part(64, 64, 1);
      part.Draw(list, {{left, top, 64, top + 37}});
      // Only the area itself is compared, as this renderer has drawn nothing else. The lowest area
      // ends at row 13 + 37 = 50, well inside the canvas.
      for (int y = top; y < top + 37; ++y)
        for (int x = left; x < 64; ++x)
          ASSERT_EQ(At(part, x, y), At(whole, x, y))
              << "area from " << left << "," << top << ", pixel " << x << "," << y;
    }
}

// Most cases mix whole and fractional places, so a patch edge falls at different points between
// texels. They are judged only against the whole frame, so the case says nothing about which
// colours are right.
const PatchCase kPatchCases[] = {
    {"UprightPicture", false,
     [](std::vector<DrawItem>& items) {
       items.push_back(Upright(Ramps(), 3, 5, 16, 16));          // one texel per pixel
       items.push_back(Upright(Ramps(), 24.5f, 30.5f, 16, 16));  // between pixels
       items.push_back(Upright(Ramps(), 40.25f, 2.75f, 16, 16));
     }},
    {"TurnedPicture", false,
     [](std::vector<DrawItem>& items) {
       items.push_back(Quad(Ramps(), {10, 2}, {60, 9}, {53, 62}, {3, 55}));
       items.push_back(Quad(Quadrants(), {30.3f, 10.1f}, {50.7f, 20.2f}, {40.9f, 40.4f}, {20.5f, 30.3f}));
     }},
    {"ScaledPicture", false,
     [](std::vector<DrawItem>& items) {
       items.push_back(Upright(Ramps(), 5.5f, 20.25f, 37, 29));
       items.push_back(Upright(Ramps(), 44.1f, 1.3f, 11, 53));
     }},
    {"MirroredPicture", false,
     [](std::vector<DrawItem>& items) {
       // A negative width runs leftwards from the given corner: from 50.5 with -16 the item spans
       // 34.5 to 50.5, with the picture's left side on the right.
       items.push_back(Upright(Ramps(), 50.5f, 3.5f, -16, 16));  // one texel per pixel, back to front
       items.push_back(Upright(Ramps(), 60.25f, 60.75f, -41, -33));
     }},
    {"Text", true,
     [](std::vector<DrawItem>& items) {
       items.push_back(Text("Scan", {3, 4}, {40, 20}));
       items.push_back(Text("Scan me", {7.5f, 30.25f}, {51, 17}));
       items.push_back(Text("Pay", {20.3f, 47.7f}, {23, 15}));
     }},
    {"OutlinedText", true,
     [](std::vector<DrawItem>& items) {
       items.push_back(Text("Scan", {3, 4}, {41, 20}, 2));
       items.push_back(Text("Scan me", {7.5f, 30.25f}, {50, 17}, 1));
     }},
    {"Rect", false,
     [](std::vector<DrawItem>& items) {
       // Upright and Quad serve here to fill in the corners; the item becomes a rectangle when its
       // kind is set on the next line, and it has no sprite.
       DrawItem rect = Coloured(Upright(nullptr, 6.5f, 9.25f, 31, 27), {0.9f, 0.3f, 0.5f, 0.6f});
       rect.kind = DrawItem::Kind::Rect;
       items.push_back(rect);
       DrawItem turned = Coloured(Quad(nullptr, {30, 20}, {55, 30}, {45, 55}, {20, 45}), {0.2f, 0.8f, 0.4f, 1});
       turned.kind = DrawItem::Kind::Rect;
       items.push_back(turned);
     }},
    {"FadedAndTinted", false,
     [](std::vector<DrawItem>& items) {
       items.push_back(Coloured(Upright(Ramps(), 3, 5, 16, 16), {1, 1, 1, 0.45f}));
       items.push_back(Coloured(Upright(Ramps(), 24.5f, 30.5f, 16, 16), {0.8f, 0.5f, 0.2f, 0.7f}));
       items.push_back(Coloured(Quad(Ramps(), {10, 2}, {60, 9}, {53, 62}, {3, 55}), {0.6f, 1, 0.9f, 0.55f}));
       items.push_back(Coloured(Upright(Ramps(), 5.5f, 20.25f, 37, 29), {1, 0.7f, 1, 1}));
     }},
    {"TintBrighterThanWhite", false,
     [](std::vector<DrawItem>& items) {
       // These tints push channels past the top: a ramp value of 224 times 1.4 is 313.6, more than
       // a byte holds. Patches and the whole frame must limit it in the same way.
       items.push_back(Coloured(Quad(Ramps(), {10, 2}, {60, 9}, {53, 62}, {3, 55}), {1.4f, 1.2f, 1.3f, 0.5f}));
       items.push_back(Coloured(Upright(Ramps(), 24.5f, 30.5f, 16, 16), {1.3f, 0.5f, 1.5f, 0.7f}));
     }},
    {"FadedText", true,
     [](std::vector<DrawItem>& items) {
       items.push_back(Coloured(Text("Scan", {3.5f, 4.5f}, {40, 20}, 2), {0.9f, 0.4f, 0.7f, 0.6f}));
       items.push_back(Coloured(Text("Scan", {3.5f, 4.5f}, {40, 20}), {1, 1, 1, 0.8f}));
     }},
};

INSTANTIATE_TEST_SUITE_P(Items, PatchTest, ::testing::ValuesIn(kPatchCases),
                         [](const ::testing::TestParamInfo<PatchCase>& info) { return std::string(info.param.name); });

// Areas are left, top, right and bottom, with the last two exclusive, and are cut to the canvas.
// The first is 4 x 2, the second keeps 3 x 4 of its 9 x 10, and the third keeps only pixel (0, 0),
// which makes 8 + 12 + 1 = 21 blue pixels. The red frame has to come first, as it is what the
// other pixels must still show.
TEST_F(SoftRendererTest, PixelsOutsideTheAreasKeepWhatTheyShowed) {
  engine::DrawList red, blue;
  red.items.push_back(Upright(Plain(255, 0, 0), 0, 0, 64, 64));
  blue.items.push_back(Upright(Plain(0, 0, 255), 0, 0, 64, 64));
  Draw(red);
  renderer.Draw(blue, {{5, 6, 9, 8}, {61, 60, 70, 70}, {-4, -4, 1, 1}});
  int blues = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool inside = (x >= 5 && x < 9 && y >= 6 && y < 8) || (x >= 61 && y >= 60) || (x < 1 && y < 1);
      EXPECT_EQ(At(renderer, x, y), inside ? kBlue : kRed) << x << "," << y;
      blues += inside;
    }
  EXPECT_EQ(blues, 4 * 2 + 3 * 4 + 1);
}

// A larger picture shows the same screen: what covers the design's middle covers the canvas's.
TEST_F(SoftRendererTest, AScaledPictureShowsTheSameScreenLarger) {
  // The square from 16 to 48 lands on 40 to 120 at scale 2.5. Pixels 41 and 119 are just inside
  // it, 38 and 121 just outside, and the row length is 160 here.
  engine::DrawList list;
  list.clear = {0, 0, 0, 1};
  list.items.push_back(Upright(Plain(0, 255, 0), 16, 16, 32, 32));
  desktop::SoftRenderer large(64, 64, 2);
  large.Resize(160, 160, 2.5f);
  large.Draw(list);
  ASSERT_EQ(large.pixels().size(), 160u * 160u);
  EXPECT_EQ(large.pixels()[80 * 160 + 80], kGreen);
  EXPECT_EQ(large.pixels()[41 * 160 + 41], kGreen);
  EXPECT_EQ(large.pixels()[119 * 160 + 118], kGreen);
  EXPECT_EQ(large.pixels()[38 * 160 + 80], kBlack);
  EXPECT_EQ(large.pixels()[80 * 160 + 121], kBlack);
}

// A screen's new vector pictures are rasterised side by side before it is drawn: the picture, the
// pictures kept and the error lines for those that cannot be loaded (one each, in the order the
// frame shows them) are those of drawing on one thread.
TEST_F(SoftRendererFileTest, NewVectorPicturesLoadSideBySideAsOnOneThread) {
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (int i = 0; i < 6; ++i) {
    const auto file = temp / ("shape" + std::to_string(i) + ".svg");
    // The stream is a temporary, so the file is closed at the end of this statement and is
    // complete when the sprite is loaded below.
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                        << "<circle cx=\"8\" cy=\"8\" r=\"" << 3 + i << "\" fill=\"#" << (i % 2 ? "ff8040" : "4080ff")
                        << "\" fill-opacity=\"0.7\"/></svg>";
    std::string error;
    sprites.push_back(engine::Sprite::FromFile(file, error));
    ASSERT_TRUE(sprites.back()) << error;
  }
  // Two whose files are gone by the time they are drawn.
  for (const char* name : {"gone_a", "gone_b"}) {
    auto gone = std::make_shared<engine::Sprite>(*sprites[0]);
    // A copy brings along the id of the picture it was made from, so each gets a new one and
    // counts as a picture of its own, with its own failure to load.
    gone->id = engine::Sprite::NextId();
    gone->name = name;
    gone->file = (temp / (std::string(name) + ".svg")).string();
    sprites.push_back(gone);
  }
  engine::DrawList list;
  list.items.push_back(Upright(Plain(255, 255, 255), 0, 0, 64, 64));
  // Every sprite is listed twice, once going up and once as the partner going down. The first pair
  // is sprites 0 and 7, the second 1 and 6, so gone_b (7) comes before gone_a (6), and each
  // missing file is met twice though it may be reported only once.
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const float x = static_cast<float>(i % 4) * 15, y = static_cast<float>(i / 4) * 30;
    list.items.push_back(Upright(sprites[i], x, y, 20, 20));
    list.items.push_back(Upright(sprites[sprites.size() - 1 - i], x + 5, y + 10, 12, 12));
  }
  // Uses a fresh renderer each time, so that both runs start with no pictures loaded. The lines
  // are copied before the second draw, and the count afterwards shows that a failed picture is not
  // reported again in the next frame.
  auto draw = [&](int threads, std::vector<std::string>& errors) {
    desktop::SoftRenderer r(64, 64, threads);
    engine::LogCapture log;
    r.Draw(list);
    for (const auto& line : log.lines()) errors.push_back(line.text);
    const std::size_t kept = r.pictureBytes();
    r.Draw(list);  // the second frame finds them all
    EXPECT_EQ(r.pictureBytes(), kept);
    EXPECT_EQ(log.lines().size(), errors.size());
    return r.pixels();
  };
  std::vector<std::string> oneErrors, manyErrors;
  const auto one = draw(1, oneErrors);
  const auto many = draw(5, manyErrors);
  EXPECT_TRUE(one == many);
  EXPECT_EQ(manyErrors, oneErrors);
  ASSERT_EQ(oneErrors.size(), 2u);
  EXPECT_NE(oneErrors[0].find("gone_b"), std::string::npos);  // drawn first, by the first item's partner
  EXPECT_NE(oneErrors[1].find("gone_a"), std::string::npos);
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

// Row a and column c cover every alpha with every colour. Green runs backwards, and blue takes
// each value once because 7 is odd: c = 100 gives red 100, green 155 and blue 700 & 255 = 188. As
// the channels differ, swapping two of them cannot go unnoticed.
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
  // The expected pixels start from what the format could hold, not from the original: RGB24 has no
  // alpha and ARGB2101010 has only two bits of it, so converting there and back brings in the same
  // loss.
  SDL_Surface* back = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  std::vector<std::uint32_t> expected(256 * 256);
  ASSERT_EQ(SDL_PremultiplyAlpha(256, 256, SDL_PIXELFORMAT_ARGB8888, back->pixels, back->pitch,
                                 SDL_PIXELFORMAT_ARGB8888, expected.data(), 256 * 4),
            0);
  // The surface is still the test's to free afterwards, and the texture is compared while all
  // three surfaces exist.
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

namespace {

// A vector picture of 40 x 40 first drawn `drawn` pixels wide: the size it is rasterised at.
struct FirstRasterCase {
  const char* name;
  float drawn;
  bool withAnother;  // a second new picture in the frame: both are rasterised side by side
  int rasterSide;
};

class FirstRasterTest : public ::testing::TestWithParam<FirstRasterCase> {
 protected:
  std::shared_ptr<engine::Sprite> Square(const char* name) {
    const auto file = temp / (std::string(name) + ".svg");
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                        << "<rect x=\"4\" y=\"4\" width=\"32\" height=\"32\" fill=\"#ff8040\"/></svg>";
    std::string error;
    auto sprite = engine::Sprite::FromFile(file, error);
    EXPECT_TRUE(sprite) << error;
    return sprite;
  }
  engine::testing::ScopedTempFolder temp;
};

TEST_P(FirstRasterTest, IsTheSizeItIsDrawnUnlessGrowingIn) {
  const FirstRasterCase& c = GetParam();
  // Points the variable at a folder inside the test's own temp folder, before the renderer is
  // made.
  engine::testing::ScopedEnv cache("DAZZLE_CACHE_DIR", (temp / "cache").string());
  desktop::SoftRenderer r(64, 64, 2);
  engine::DrawList list;
  list.items.push_back(Upright(Square("a"), 2, 2, c.drawn, c.drawn));
  std::size_t another = 0;
  if (c.withAnother) {
    list.items.push_back(Upright(Square("b"), 10, 10, 40, 40));
    // The second picture is drawn at its own 40 x 40 in both frames, so its 6400 bytes can be
    // taken off to leave those of the first.
    another = 40 * 40 * 4;
  }
  r.Draw(list);
  // The kept bytes reveal the size of the raster: 28 pixels wide gives 28 * 28 * 4 = 3136.
  EXPECT_EQ(r.pictureBytes() - another, static_cast<std::size_t>(c.rasterSide * c.rasterSide * 4));
  // Drawn larger later, it is rasterised again at the larger size.
  list.items[0] = Upright(list.items[0].sprite, 2, 2, 60, 60);
  r.Draw(list);
  // Exactly 14400 bytes, so the larger raster has taken the place of the first one and is not kept
  // beside it.
  EXPECT_EQ(r.pictureBytes() - another, std::size_t{60 * 60 * 4});
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FirstRasterTest,
    ::testing::Values(FirstRasterCase{"Smaller", 28, false, 28}, FirstRasterCase{"SmallerSideBySide", 28, true, 28},
                      FirstRasterCase{"HalfSize", 20, false, 20}, FirstRasterCase{"GrowingIn", 8, false, 40},
                      FirstRasterCase{"GrowingInSideBySide", 8, true, 40}, FirstRasterCase{"ItsOwnSize", 40, true, 40},
                      FirstRasterCase{"Larger", 52, false, 40}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

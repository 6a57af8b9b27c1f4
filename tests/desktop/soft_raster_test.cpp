#include "desktop/soft/soft_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/test_names.h"

using engine::Vec2;

namespace {

constexpr int kCanvas = 48;

// A 21 x 15 picture with clear margins of every kind: a shape of half-clear and opaque texels
// that touches the left edge on one row and the right edge on another, a clear row through it,
// clear rows above and below it, and lone texels far from the shape, on the top and bottom rows.
desktop::SoftTexture Blob() {
  desktop::SoftTexture t;
  t.width = 21;
  t.height = 15;
  t.pixels.assign(static_cast<std::size_t>(t.width) * t.height, 0);
  auto set = [&](int x, int y, std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    t.pixels[static_cast<std::size_t>(y) * t.width + x] = a << 24 | r << 16 | g << 8 | b;
  };
  for (int y = 3; y < 12; ++y) {
    if (y == 7) continue;
    for (int x = 6 + (y % 3); x < 15 - (y % 2); ++x) {
      const std::uint32_t a = (x + y) % 4 == 0 ? 255 : 60 + 17 * static_cast<std::uint32_t>((x * 3 + y) % 11);
      set(x, y, a, a * 9 / 10, a / 3, a);
    }
  }
  set(0, 5, 200, 180, 20, 100);
  set(20, 9, 255, 10, 250, 40);
  set(10, 1, 90, 90, 0, 45);
  set(17, 0, 128, 0, 100, 128);
  set(2, 14, 255, 255, 255, 255);
  t.FindSpans();
  return t;
}

// The same texels with no word on where they are clear: every texel is sampled.
desktop::SoftTexture WithoutSpans(desktop::SoftTexture t) {
  t.rows.clear();
  t.shown = {};
  return t;
}

// An opaque canvas whose every pixel differs from its neighbours, so that any pixel a quad's
// clear parts should have left alone shows the change.
std::vector<std::uint32_t> Canvas() {
  std::vector<std::uint32_t> c(kCanvas * kCanvas);
  for (std::size_t i = 0; i < c.size(); ++i)
    c[i] = 0xff000000u | static_cast<std::uint32_t>((i * 2654435761u) & 0xffffffu);
  return c;
}

struct Quad {
  const char* what;
  Vec2 c0, across, down;
};

// Where the picture goes: larger, smaller, mirrored, turned a little or a lot, at one texel per
// pixel (on and between pixels), and hanging off the canvas.
const Quad kQuads[] = {
    {"larger", {3.3f, 4.1f}, {39.7f, 0}, {0, 30.2f}},
    {"smaller", {20.4f, 21.7f}, {15.3f, 0}, {0, 10.9f}},
    {"mirrored across", {44.2f, 3}, {-36.1f, 0}, {0, 26.5f}},
    {"mirrored down", {2, 40.6f}, {31, 0}, {0, -29.3f}},
    {"turned a hair", {4, 6}, {38, 0.02f}, {-0.015f, 28}},
    {"turned", {24, 1}, {22, 17}, {-17, 22}},
    {"turned a quarter", {44, 4}, {0, 31}, {-22, 0}},
    {"one texel per pixel", {5, 9}, {21, 0}, {0, 15}},
    {"one texel per pixel between pixels", {26.4f, 30.3f}, {21, 0}, {0, 15}},
    {"off the canvas", {-9.5f, 36.2f}, {40, 0}, {0, 30}},
};

struct Tint {
  const char* what;
  engine::Color color;
};

const Tint kTints[] = {{"as it is", {1, 1, 1, 1}}, {"tinted and faded", {1, 0.7f, 0.4f, 0.6f}}};

// The rows and columns drawn: the whole canvas, and areas that start and end on odd columns and
// rows, as bands of a frame and a window's patches do.
const desktop::PixelArea kAreas[] = {{0, 0, kCanvas, kCanvas}, {7, 5, 30, 22}, {13, 0, 41, 47}};

std::vector<std::uint32_t> Drawn(const desktop::SoftTexture& t, const Quad& q, const Tint& tint) {
  std::vector<std::uint32_t> canvas = Canvas();
  const Vec2 corners[4] = {q.c0, q.c0 + q.across, q.c0 + q.across + q.down, q.c0 + q.down};
  desktop::RasterJob j;
  desktop::SetTint(j, tint.color);
  if (!desktop::MapQuad(j, corners, kCanvas, kCanvas)) return canvas;
  desktop::SetTexture(j, t, {0, 0}, {1, 1});
  for (const desktop::PixelArea& area : kAreas) desktop::DrawRows(j, canvas.data(), kCanvas, area);
  return canvas;
}

TEST(SoftTextureTest, FindsEachRowsClearMarginsAndTheShownRectangle) {
  const desktop::SoftTexture t = Blob();
  ASSERT_EQ(t.rows.size(), 15u);
  EXPECT_FALSE(t.opaque);
  // A clear row, a row from the left edge, the right edge's lone texel, a row of the shape.
  EXPECT_EQ(t.rows[2].left, t.rows[2].right);
  EXPECT_EQ(t.rows[7].left, t.rows[7].right);
  EXPECT_EQ(t.rows[5].left, 0);
  EXPECT_EQ(t.rows[5].right, 14);
  EXPECT_EQ(t.rows[9].right, 21);
  EXPECT_EQ(t.rows[3].left, 6);
  EXPECT_EQ(t.rows[3].right, 14);
  EXPECT_EQ(t.shown.left, 0);
  EXPECT_EQ(t.shown.top, 0);
  EXPECT_EQ(t.shown.right, 21);
  EXPECT_EQ(t.shown.bottom, 15);

  desktop::SoftTexture clear;
  clear.width = 3;
  clear.height = 2;
  clear.pixels.assign(6, 0);
  clear.FindSpans();
  EXPECT_EQ(clear.shown.width(), 0);
  EXPECT_FALSE(clear.opaque);

  desktop::SoftTexture full;
  full.width = 2;
  full.height = 1;
  full.pixels = {0xff102030u, 0xff000000u};
  full.FindSpans();
  EXPECT_TRUE(full.opaque);
  EXPECT_EQ(full.rows[0].right, 2);
}

class ClearMarginTest : public ::testing::TestWithParam<Quad> {};

// Passing over a picture's clear margins changes no pixel: every placing, tinted or not, drawn
// in areas that start on any column, gives the same canvas, bit for bit, as sampling every texel.
TEST_P(ClearMarginTest, DrawsTheSamePixelsAsSamplingEveryTexel) {
  const desktop::SoftTexture spans = Blob(), every = WithoutSpans(spans);
  const Quad& q = GetParam();
  for (const Tint& tint : kTints) {
    const std::vector<std::uint32_t> fast = Drawn(spans, q, tint), plain = Drawn(every, q, tint);
    ASSERT_NE(plain, Canvas()) << tint.what << ": the quad should show on the canvas";
    int changed = 0;
    for (int y = 0; y < kCanvas; ++y)
      for (int x = 0; x < kCanvas; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * kCanvas + x;
        if (plain[i] != Canvas()[i]) ++changed;
        ASSERT_EQ(fast[i], plain[i]) << tint.what << " at " << x << "," << y;
      }
    EXPECT_GT(changed, 20) << tint.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Placings, ClearMarginTest, ::testing::ValuesIn(kQuads),
                         [](const ::testing::TestParamInfo<Quad>& info) {
                           return testnames::Identifier(info.param.what);
                         });

// A 24 x 18 picture of the kinds of texels the sampling takes short cuts over: stripes of one
// opaque colour, a block of one half-clear colour, an opaque gradient whose every texel differs, a
// translucent gradient, a clear hole, and rows whose opaque texels come in two runs.
desktop::SoftTexture Patchwork() {
  desktop::SoftTexture t;
  t.width = 24;
  t.height = 18;
  t.pixels.assign(static_cast<std::size_t>(t.width) * t.height, 0);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      std::uint32_t p = 0;
      if (x < 8 && y < 9)
        p = x / 2 % 2 ? 0xff3070b0u : 0xffe0a050u;  // stripes of one opaque colour, two texels wide
      else if (x < 8)
        p = 0x80402010u;  // one half-clear colour
      else if (x < 17 && y < 12)
        p = 0xff000000u | static_cast<std::uint32_t>((x * 37 + y * 91) * 2654435761u & 0xffffffu);
      else if (x < 17)
        p = static_cast<std::uint32_t>(40 + 10 * (x - 8)) << 24 | static_cast<std::uint32_t>(5 * (y - 10)) << 8;
      else if (y % 5 != 2)
        p = 0xff10e020u;  // opaque beside the gradient, but for a half-clear texel on some rows
      else
        p = 0x7f081008u;
      if (x >= 10 && x < 13 && y >= 4 && y < 7) p = 0;  // a clear hole
      t.pixels[static_cast<std::size_t>(y) * t.width + x] = p;
    }
  t.FindSpans();
  return t;
}

TEST(SoftTextureTest, KeepsTheWidestOpaqueRunOfEachRow) {
  const desktop::SoftTexture t = Patchwork();
  ASSERT_EQ(t.solid.size(), 18u);
  // The opaque block, the gradient and the strip beside it make one run...
  EXPECT_EQ(t.solid[0].left, 0);
  EXPECT_EQ(t.solid[0].right, 24);
  // ...cut by the half-clear texel of row 2 and by the hole of row 5 (the longer side kept).
  EXPECT_EQ(t.solid[2].right, 17);
  EXPECT_EQ(t.solid[5].left, 13);
  EXPECT_EQ(t.solid[5].right, 24);
  // Half-clear and translucent texels only on the left, the strip's run on the right.
  EXPECT_EQ(t.solid[13].left, 17);
  EXPECT_EQ(t.solid[13].right, 24);
  // A picture with no opaque texel has none.
  desktop::SoftTexture faint = Blob();
  for (std::uint32_t& p : faint.pixels)
    if (p >> 24 == 255) p = 0x40000000u;
  faint.FindSpans();
  for (const desktop::SoftTexture::RowSpan& run : faint.solid) EXPECT_EQ(run.left, run.right);
}

desktop::RasterJob JobFor(const desktop::SoftTexture& t, const Quad& q, const Tint& tint) {
  const Vec2 corners[4] = {q.c0, q.c0 + q.across, q.c0 + q.across + q.down, q.c0 + q.down};
  desktop::RasterJob j;
  desktop::SetTint(j, tint.color);
  EXPECT_TRUE(desktop::MapQuad(j, corners, kCanvas, kCanvas)) << q.what;
  desktop::SetTexture(j, t, {0, 0}, {1, 1});
  return j;
}

const Tint kOpaqueTints[] = {{"as it is", {1, 1, 1, 1}}, {"tinted", {1, 0.6f, 0.3f, 1}}, {"faded", {1, 1, 1, 0.8f}}};

class SamplingTest : public ::testing::TestWithParam<Quad> {};

// Pixels sampled two at a time, through one opaque colour, between opaque texels or anywhere else,
// come out as the same pixels sampled one at a time (each drawn in an area of its own).
TEST_P(SamplingTest, PairsOfPixelsComeOutAsPixelsDrawnAlone) {
  const desktop::SoftTexture t = Patchwork();
  for (const Tint& tint : kOpaqueTints) {
    const desktop::RasterJob j = JobFor(t, GetParam(), tint);
    std::vector<std::uint32_t> pairs = Canvas(), alone = Canvas();
    desktop::DrawRows(j, pairs.data(), kCanvas, {0, 0, kCanvas, kCanvas});
    for (int y = 0; y < kCanvas; ++y)
      for (int x = 0; x < kCanvas; ++x) desktop::DrawRows(j, alone.data(), kCanvas, {x, y, x + 1, y + 1});
    ASSERT_NE(pairs, Canvas()) << tint.what;
    for (int y = 0; y < kCanvas; ++y)
      for (int x = 0; x < kCanvas; ++x)
        ASSERT_EQ(pairs[static_cast<std::size_t>(y) * kCanvas + x], alone[static_cast<std::size_t>(y) * kCanvas + x])
            << tint.what << " at " << x << "," << y;
  }
}

// The columns an item names as its own come out the same over any canvas, in areas starting on
// any column; upright items at full alpha name some, turned or faded ones none.
TEST_P(SamplingTest, ColumnsNamedOpaqueHideWhatWasBelow) {
  const desktop::SoftTexture t = Patchwork();
  const Quad& q = GetParam();
  const bool upright = q.across.y == 0 && q.down.x == 0;
  for (const Tint& tint : kOpaqueTints) {
    const desktop::RasterJob j = JobFor(t, q, tint);
    int named = 0;
    for (const desktop::PixelArea& area : kAreas) {
      std::vector<std::uint32_t> one = Canvas(), other(one.size(), 0xff808080u);
      desktop::DrawRows(j, one.data(), kCanvas, area);
      desktop::DrawRows(j, other.data(), kCanvas, area);
      for (int y = area.top; y < area.bottom; ++y) {
        int x0 = 0, x1 = 0;
        if (!desktop::OpaqueColumns(j, y, area.left, area.right, x0, x1)) continue;
        ASSERT_GE(x0, area.left) << tint.what;
        ASSERT_LE(x1, area.right) << tint.what;
        for (int x = x0; x < x1; ++x, ++named)
          ASSERT_EQ(one[static_cast<std::size_t>(y) * kCanvas + x], other[static_cast<std::size_t>(y) * kCanvas + x])
              << tint.what << " at " << x << "," << y << " in the area from " << area.left << "," << area.top;
      }
    }
    if (upright && tint.color.a == 1)
      EXPECT_GT(named, 20) << tint.what;
    else
      EXPECT_EQ(named, 0) << tint.what;
  }
}

// The placings above, and one at half the size, whose pairs of pixels fall in two stripes.
std::vector<Quad> SamplingQuads() {
  std::vector<Quad> quads(std::begin(kQuads), std::end(kQuads));
  quads.push_back({"half as large", {4.2f, 30.1f}, {11.6f, 0}, {0, 8.3f}});
  return quads;
}

INSTANTIATE_TEST_SUITE_P(Placings, SamplingTest, ::testing::ValuesIn(SamplingQuads()),
                         [](const ::testing::TestParamInfo<Quad>& info) {
                           return testnames::Identifier(info.param.what);
                         });

// An opaque 20 x 20 picture, or the same with one clear texel.
desktop::SoftTexture Opaque(bool oneClear) {
  desktop::SoftTexture t;
  t.width = t.height = 20;
  t.pixels.resize(400);
  for (std::size_t i = 0; i < t.pixels.size(); ++i) t.pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 40503u);
  if (oneClear) t.pixels[210] = 0;
  t.FindSpans();
  return t;
}

struct CoverCase {
  const char* what;
  bool picture, oneClear;
  Vec2 c0, size;
  engine::Color tint;
  bool covers;
};

// An item covers an area only where whatever was below cannot show through anywhere in it.
TEST(SoftRasterTest, AnItemCoversAnAreaOnlyWhereNothingBelowShows) {
  const desktop::PixelArea area{8, 7, 25, 23};
  const CoverCase cases[] = {
      {"opaque picture over all of it", true, false, {6, 5}, {20, 20}, {1, 1, 1, 1}, true},
      {"the same between pixels", true, false, {5.6f, 4.7f}, {20, 20}, {1, 1, 1, 1}, true},
      {"exactly the area", true, false, {8, 7}, {20, 20}, {1, 1, 1, 1}, true},
      {"one column short on the left", true, false, {9, 5}, {20, 20}, {1, 1, 1, 1}, false},
      {"one row short at the bottom", true, false, {6, 2}, {20, 20}, {1, 1, 1, 1}, false},
      {"tinted", true, false, {6, 5}, {20, 20}, {1, 0.5f, 1, 1}, false},
      {"faded", true, false, {6, 5}, {20, 20}, {1, 1, 1, 0.9f}, false},
      {"scaled", true, false, {6, 5}, {21, 20}, {1, 1, 1, 1}, false},
      {"with a clear texel", true, true, {6, 5}, {20, 20}, {1, 1, 1, 1}, false},
      {"opaque rectangle", false, false, {3, 2}, {30, 30}, {0.2f, 0.4f, 0.6f, 1}, true},
      {"faded rectangle", false, false, {3, 2}, {30, 30}, {0.2f, 0.4f, 0.6f, 0.99f}, false},
  };
  for (const CoverCase& c : cases) {
    const desktop::SoftTexture t = Opaque(c.oneClear);
    const Vec2 corners[4] = {c.c0, c.c0 + Vec2{c.size.x, 0}, c.c0 + c.size, c.c0 + Vec2{0, c.size.y}};
    desktop::RasterJob j;
    desktop::SetTint(j, c.tint);
    ASSERT_TRUE(desktop::MapQuad(j, corners, kCanvas, kCanvas)) << c.what;
    if (c.picture) {
      desktop::SetTexture(j, t, {0, 0}, {1, 1});
    } else {
      j.solid = 0xff336699u;
      if (c.tint.a < 1) j.solid = 0xfc336699u;
    }
    EXPECT_EQ(desktop::CoversArea(j, area), c.covers) << c.what;
    if (!c.covers) continue;
    // Drawn over two different canvases, the area comes out the same.
    std::vector<std::uint32_t> one = Canvas(), other(one.size(), 0xff808080u);
    desktop::DrawRows(j, one.data(), kCanvas, area);
    desktop::DrawRows(j, other.data(), kCanvas, area);
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        ASSERT_EQ(one[static_cast<std::size_t>(y) * kCanvas + x], other[static_cast<std::size_t>(y) * kCanvas + x])
            << c.what << " at " << x << "," << y;
  }
}

}  // namespace

/*
 * Checks how a picture's pixel size is read from SVG text and PNG header bytes, how sprites are
 * loaded by name, and how a sprite is cut from a picture in memory. The parsers get strings built
 * here, while the loader and file reader get fixtures or files written to a temporary folder. A
 * failure gives an empty result and a message in the caller's error string. The asset root is
 * shared state, so tests that load sprites set it first.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "engine/image/picture.h"
#include "engine/meta/assets.h"
#include "engine/render/picture_size.h"
#include "engine/render/render_classes.h"
#include "support/scoped_temp_folder.h"

using namespace engine;

namespace {

// One SVG text and the size it must give; an empty size means the text must be refused. The label
// becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
struct SizeCase {
  const char* label;
  const char* text;
  std::optional<Vec2> size;
};

// GoogleTest finds this by argument lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.label; }

class SvgSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SvgSizeTest, ReadsTheRootElement) {
  std::string error;
  const auto size = SvgPixelSize(GetParam().text, error);
  // Must stop the test on a mismatch: past this point a size that was read implies an expected
  // one, so both can be dereferenced.
  ASSERT_EQ(size.has_value(), GetParam().size.has_value()) << error;
  if (size) {
    EXPECT_TRUE(ApproxEqual(*size, *GetParam().size)) << size->x << " x " << size->y;
  } else {
    EXPECT_FALSE(error.empty());
  }
}

// The accepted cases cover either quote style and attribute order, a commented-out 1x1 root that
// must be skipped in favour of 300x150, and stroke-width="3" not being taken for the width.
// Without width and height, the last two viewBox numbers count, so "0,0 40 30" gives 40 x 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgSizeTest,
    ::testing::Values(SizeCase{"plain", R"(<svg width="64" height="32"/>)", Vec2{64, 32}},
                      SizeCase{"pixels_and_fractions", R"(<svg height='10.5px' width="20px">)", Vec2{20, 10.5f}},
                      SizeCase{"after_prolog",
                               "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
                               "<!DOCTYPE svg>\n<svg\n  width=\"300\"\n  height=\"150\">",
                               Vec2{300, 150}},
                      SizeCase{"similar_names_ignored",
                               R"(<svg stroke-width="3" data-height="9" width="10" height="20">)", Vec2{10, 20}},
                      SizeCase{"view_box_without_size", R"(<svg viewBox="0,0 40 30">)", Vec2{40, 30}},
                      SizeCase{"percent", R"(<svg width="100%" height="50">)", std::nullopt},
                      SizeCase{"zero", R"(<svg width="0" height="50">)", std::nullopt},
                      SizeCase{"no_size", R"(<svg xmlns="http://www.w3.org/2000/svg">)", std::nullopt},
                      SizeCase{"other_root", R"(<html width="10" height="10">)", std::nullopt},
                      SizeCase{"longer_name", R"(<svgx width="10" height="10">)", std::nullopt},
                      SizeCase{"unfinished", R"(<svg width="10" height="10")", std::nullopt},
                      SizeCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// Builds the first 29 bytes of a PNG: signature 8, chunk length 4, chunk name 4, width 4, height 4
// and five zero bytes. The length 0x0d is 13, which is 4 + 4 + 5.
std::string PngHead(std::uint32_t w, std::uint32_t h, const char* chunk = "IHDR") {
  std::string s = "\x89PNG\r\n\x1a\n";
  // The explicit count of 4 is needed because the text starts with zero bytes, where a plain C
  // string would end.
  s += std::string("\0\0\0\x0d", 4) + chunk;
  // Numbers go in with the highest byte first: 70000 becomes 00 01 11 70.
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
  return s + std::string(5, '\0');
}

TEST(PngSizeTest, ReadsTheHeaderChunk) {
  std::string error;
  // 70000 does not fit in 16 bits, so a reader that used only the low two bytes would fail here.
  EXPECT_TRUE(ApproxEqual(PngPixelSize(PngHead(1280, 70000), error).value(), Vec2{1280, 70000}));
  EXPECT_FALSE(PngPixelSize(PngHead(0, 5), error));
  EXPECT_FALSE(PngPixelSize(PngHead(3, 5, "IDAT"), error));
  // Twenty bytes end just after the width, so the height is missing.
  EXPECT_FALSE(PngPixelSize(PngHead(3, 5).substr(0, 20), error));
  std::string wrong = PngHead(3, 5);
  wrong[1] = 'J';
  EXPECT_FALSE(PngPixelSize(wrong, error));
  EXPECT_EQ(error, "not a PNG file");
}

TEST(SpriteAssetTest, LoadsSvgOrPngByNameWithTheFileSize) {
  RegisterRenderClasses();
  Assets::SetRoot(DAZZLE_TEST_FIXTURES);
  std::string error;
  auto box = Assets::Load<Sprite>("ui/box", error);
  ASSERT_TRUE(box) << error;
  EXPECT_EQ(box->name, "ui/box");
  EXPECT_TRUE(box->file.ends_with("sprites/ui/box.svg")) << box->file;
  EXPECT_TRUE(ApproxEqual(box->pixelSize(), Vec2{200, 100}));
  // 200 x 100 pixels become 2 x 1 world units, so the default is 100 pixels per unit.
  EXPECT_TRUE(ApproxEqual(box->worldSize(), Vec2{2, 1}));
  EXPECT_TRUE(ApproxEqual(box->pivot, Vec2{0.5f, 0.5f}));

  auto dot = Assets::Load<Sprite>("ui/dot", error);
  ASSERT_TRUE(dot) << error;
  EXPECT_TRUE(dot->file.ends_with("dot.png"));
  EXPECT_TRUE(ApproxEqual(dot->pictureSize, Vec2{3, 5}));
  EXPECT_NE(dot->id, box->id);
  EXPECT_NE(dot->id, 0u);
  EXPECT_EQ(Assets::Load<Sprite>("ui/box", error), box);  // shared, not read again

  EXPECT_FALSE(Assets::Load<Sprite>("ui/missing", error));
  EXPECT_NE(error.find("ui/missing"), std::string::npos) << error;
}

// Only a sprite file that is not there sends the loader on to the .png: whatever else stands in
// the .svg's place is the sprite's error, not a silent switch to another picture.
TEST(SpriteAssetTest, WhatStandsInTheSvgsPlaceDecidesWhetherThePngIsTaken) {
  RegisterRenderClasses();
  engine::testing::ScopedTempFolder dir;
  std::filesystem::create_directories(dir / "sprites");
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*makeSvg)(const std::filesystem::path& svg);
    const char* loads;  // the file it loads, or null when it fails
    const char* error;  // part of the message when it fails
  };
  // A dangling link counts as a missing file, since following it finds nothing. In the last case
  // the message must name the .svg, which shows that the valid .png beside it was not tried
  // instead.
  const Case cases[] = {
      {"no-svg", [](const std::filesystem::path&) {}, "no-svg.png", nullptr},
      {"dangling-link", [](const std::filesystem::path& svg) { std::filesystem::create_symlink("gone.svg", svg); },
       "dangling-link.png", nullptr},
      {"folder", [](const std::filesystem::path& svg) { std::filesystem::create_directory(svg); }, nullptr,
       "not a regular file"},
      {"not-a-picture", [](const std::filesystem::path& svg) { std::ofstream(svg) << "<html></html>"; }, nullptr,
       "not-a-picture.svg"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path base = dir / "sprites" / c.name;
    // Every case gets a valid 3 x 5 .png, so a failed load can only come from what stands in the
    // .svg's place.
    std::filesystem::copy_file(std::filesystem::path(DAZZLE_TEST_FIXTURES) / "sprites/ui/dot.png",
                               base.string() + ".png");
    c.makeSvg(base.string() + ".svg");
  }
  Assets::SetRoot(dir.path());
  for (const Case& c : cases) {
    std::string error;
    const auto sprite = Assets::Load<Sprite>(c.name, error);
    if (c.loads) {
      ASSERT_TRUE(sprite) << c.name << ": " << error;
      EXPECT_TRUE(sprite->file.ends_with(c.loads)) << c.name << ": " << sprite->file;
      EXPECT_TRUE(ApproxEqual(sprite->pictureSize, Vec2{3, 5})) << c.name;
    } else {
      EXPECT_FALSE(sprite) << c.name;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
  // The root outlives this test, so it must not keep pointing at the temporary folder.
  Assets::SetRoot(DAZZLE_TEST_FIXTURES);
}

// The root element is looked for in the file's first few kilobytes and, only when they do not
// hold it, further on: a long prolog still gives the size, up to the bound of the read.
TEST(PictureSizeTest, RootElementFoundPastTheFirstKilobytesUpToTheBound) {
  engine::testing::ScopedTempFolder dir;
  struct Case {
    const char* name;
    std::size_t prolog;  // characters of a comment before the root element
    bool found;
  };
  // The comment marks add 7 characters, so in the second case the root tag starts at 4066 + 7 =
  // 4073 and runs across offset 4096. With 5000 it starts wholly beyond that offset, at 5007.
  const Case cases[] = {
      {"short.svg", 10, true},
      {"root-tag-across-the-first-read.svg", 4096 - 30, true},
      {"past-the-first-read.svg", 5000, true},
      {"past-the-bound.svg", 70 * 1024, false},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / c.name) << "<!--" << std::string(c.prolog, '-') << "-->"
                                << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"31\" height=\"17\"></svg>"
                                << std::string(8000, ' ');
    std::string error;
    const auto size = PicturePixelSize(dir / c.name, error);
    ASSERT_EQ(size.has_value(), c.found) << c.name << ": " << error;
    if (c.found) {
      EXPECT_TRUE(ApproxEqual(*size, Vec2{31, 17})) << c.name;
    } else {
      // The read stops inside the long comment, so its end is never seen and the markup counts as
      // unfinished.
      EXPECT_NE(error.find("unfinished markup"), std::string::npos) << error;
    }
  }
}

// A FIFO or a link to /dev/zero in place of a picture must neither block nor be read on.
TEST(PictureSizeTest, WhatIsNoRegularFileIsRefused) {
  engine::testing::ScopedTempFolder dir;
  // A plain open for reading waits for a writer, and this pipe has none, so a reader that opened
  // it that way would hang the test.
  ASSERT_EQ(mkfifo((dir / "pipe.png").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.svg");
  for (const char* name : {"pipe.png", "zero.svg"}) {
    std::string error;
    EXPECT_FALSE(PicturePixelSize(dir / name, error)) << name;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
}

TEST(SpriteTest, FromPictureCutsInsideThePicture) {
  auto picture = std::make_shared<Picture>();
  picture->width = 40;
  picture->height = 20;
  picture->rgb.resize(40 * 20 * 3);
  auto whole = Sprite::FromPicture(picture, {0, 0}, {40, 20});
  // The sprite shares the caller's picture and does not copy it.
  EXPECT_EQ(whole->pixels, picture);
  EXPECT_TRUE(ApproxEqual(whole->worldSize(), Vec2{0.4f, 0.2f}));
  // The corner is moved inside first, from (30, -5) to (30, 0), and then the size is limited to
  // what remains: 40 - 30 = 10 wide, while the height of 10 still fits and is not shortened by the
  // 5 rows moved. At 50 pixels per unit, 10 pixels give 0.2.
  auto cut = Sprite::FromPicture(picture, {30, -5}, {50, 10}, {0, 1}, 50);
  EXPECT_TRUE(ApproxEqual(cut->rectMin, Vec2{30, 0}));
  EXPECT_TRUE(ApproxEqual(cut->rectSize, Vec2{10, 10}));
  EXPECT_TRUE(ApproxEqual(cut->worldSize(), Vec2{0.2f, 0.2f}));
  EXPECT_NE(cut->id, whole->id);
}

}  // namespace

#include "desktop/sdl_painter/texture_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/png.h"
#include "engine/platform/atomic_file.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSprites = fs::path(DAZZLE_ASSETS_DIR) / "sprites";

// Pictures are read whole before they are decoded, so only regular files of a sane size are.
TEST(LoadPictureSurfaceTest, DecodesPicturesAndRefusesWhatIsNoRegularFile) {
  engine::testing::ScopedTempFolder dir;
  engine::Picture picture;
  picture.width = 64;
  picture.height = 36;
  picture.rgb.assign(64 * 36 * 3, 200);
  ASSERT_TRUE(engine::WriteFileAtomically(dir / "shot.png", engine::EncodePNG(picture)));
  for (const fs::path& file : {kSprites / "demo" / "demo_bg.svg", dir / "shot.png"}) {
    SDL_Surface* surface = desktop::LoadPictureSurface(file.string(), 64, 36);
    ASSERT_NE(surface, nullptr) << file << ": " << SDL_GetError();
    EXPECT_EQ(surface->w, 64);
    SDL_FreeSurface(surface);
  }
  ASSERT_EQ(mkfifo((dir / "pipe.png").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir / "zero.svg");
  for (const char* name : {"pipe.png", "zero.svg"}) {
    EXPECT_EQ(desktop::LoadPictureSurface((dir / name).string(), 64, 36), nullptr) << name;
    EXPECT_STREQ(SDL_GetError(), "not a regular file");
  }
}

// A black PNG: a few kilobytes however large the picture it holds.
std::string BlackPng(int width, int height) {
  engine::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
  const std::vector<std::uint8_t> bytes = engine::EncodePNG(picture);
  return std::string(bytes.begin(), bytes.end());
}

std::string SquareSvg(int width, int height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" viewBox=\"0 0 100 100\"><rect width=\"100\" height=\"100\"/></svg>";
}

// A small file may describe a picture that would take all the memory there is: its size is
// known, and bounded, before anything decodes or rasterises it.
struct SizeCase {
  const char* name;
  std::string file;        // its name in the folder
  std::string (*bytes)();  // made only when the case runs
  int width, height;       // asked for
  bool loads;
};

class PictureSizeBoundTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizeBoundTest, RefusesWhatWouldBeTooLargeBeforeDecodingIt) {
  const SizeCase& c = GetParam();
  engine::testing::ScopedTempFolder dir;
  ASSERT_TRUE(engine::WriteFileAtomically(dir / c.file, std::string_view(c.bytes())));
  SDL_ClearError();
  SDL_Surface* surface = desktop::LoadPictureSurface((dir / c.file).string(), c.width, c.height);
  if (c.loads) {
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_FreeSurface(surface);
  } else {
    EXPECT_EQ(surface, nullptr);
    if (surface) SDL_FreeSurface(surface);
    EXPECT_NE(std::string(SDL_GetError()).find("more than a picture may have (4096 x 4096)"), std::string::npos)
        << SDL_GetError();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureSizeBoundTest,
    ::testing::Values(
        SizeCase{"SvgOfItsOwnHugeSize", "huge.svg", [] { return SquareSvg(23200, 23200); }, 23200, 23200, false},
        SizeCase{"SvgItsOwnSizeAsked", "huge.svg", [] { return SquareSvg(23200, 23200); }, 0, 0, false},
        SizeCase{"SvgAskedTooLarge", "small.svg", [] { return SquareSvg(100, 100); }, 5000, 4000, false},
        SizeCase{"SvgOneLongSide", "strip.svg", [] { return SquareSvg(100, 100); }, 20000, 2, false},
        SizeCase{"PngTooLarge", "wide.png", [] { return BlackPng(5000, 4000); }, 0, 0, false},
        SizeCase{"LargestBackgroundAtFourTimes", "bg.svg", [] { return SquareSvg(1280, 720); }, 5120, 2880, true},
        SizeCase{"PngAtTheBound", "big.png", [] { return BlackPng(4096, 4096); }, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The cache on SDL's software renderer drawing into a small picture, as a window's renderer does.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }

  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// A new screen's pictures are decoded side by side; Get then hands out those very textures, at the
// cache's size for vector pictures, and a picture that cannot be read stays without one.
TEST_F(TextureCacheTest, PreloadedTexturesAreTheOnesGetGives) {
  desktop::TextureCache cache(renderer, 2);
  std::string error;
  std::shared_ptr<const engine::Sprite> bg = engine::Sprite::FromFile(kSprites / "demo" / "demo_bg.svg", error);
  std::shared_ptr<const engine::Sprite> star = engine::Sprite::FromFile(kSprites / "ui" / "star.svg", error);
  ASSERT_TRUE(bg && star) << error;
  auto gone = std::make_shared<engine::Sprite>(*star);
  gone->id = engine::Sprite::NextId();
  gone->file = (kSprites / "ui" / "no_such_picture.svg").string();
  cache.Preload({bg, star, bg, gone, nullptr});
  EXPECT_EQ(cache.size(), 3u);
  SDL_Texture* first = cache.Get(bg);
  ASSERT_NE(first, nullptr);
  int w = 0, h = 0;
  SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, static_cast<int>(bg->pictureSize.x * 2));
  EXPECT_EQ(h, static_cast<int>(bg->pictureSize.y * 2));
  EXPECT_NE(cache.Get(star), nullptr);
  EXPECT_EQ(cache.Get(gone), nullptr);
  EXPECT_EQ(cache.size(), 3u);
  cache.Preload({bg, star});  // nothing new: nothing is loaded again
  EXPECT_EQ(cache.Get(bg), first);
}

// Pictures decoded while the caller goes on become the cache's textures when it takes them: those
// decoded at its size that it does not have yet. A decoding nobody takes frees its pictures.
TEST_F(TextureCacheTest, TakesDecodedPicturesAtItsOwnSize) {
  std::string error;
  std::shared_ptr<const engine::Sprite> bg = engine::Sprite::FromFile(kSprites / "demo" / "demo_bg.svg", error);
  std::shared_ptr<const engine::Sprite> star = engine::Sprite::FromFile(kSprites / "ui" / "star.svg", error);
  ASSERT_TRUE(bg && star) << error;
  auto gone = std::make_shared<engine::Sprite>(*star);
  gone->id = engine::Sprite::NextId();
  gone->file = (kSprites / "ui" / "no_such_picture.svg").string();
  auto pixels = std::make_shared<engine::Picture>();
  pixels->width = pixels->height = 2;
  pixels->rgb.assign(2 * 2 * 3, 90);
  std::shared_ptr<const engine::Sprite> plain = engine::Sprite::FromPicture(pixels, {0, 0}, {2, 2});

  desktop::TextureCache cache(renderer, 2);
  SDL_Texture* starTexture = cache.Get(star);
  ASSERT_NE(starTexture, nullptr);
  {
    desktop::PictureDecoding decoding({bg, star, bg, gone, plain, nullptr}, 2);
    EXPECT_EQ(decoding.size(), 3u) << "each picture file once; pixels need no decoding";
    cache.Take(decoding);
  }
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.Get(star), starTexture) << "a texture the cache had stays";
  int w = 0, h = 0;
  SDL_QueryTexture(cache.Get(bg), nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, static_cast<int>(bg->pictureSize.x * 2));
  EXPECT_EQ(h, static_cast<int>(bg->pictureSize.y * 2));
  EXPECT_EQ(cache.Get(gone), nullptr);
  EXPECT_EQ(cache.size(), 3u);

  desktop::TextureCache smaller(renderer, 1);
  {
    desktop::PictureDecoding decoding({bg}, 2);
    smaller.Take(decoding);
  }
  EXPECT_EQ(smaller.size(), 0u) << "decoded at another size";
  SDL_QueryTexture(smaller.Get(bg), nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, static_cast<int>(bg->pictureSize.x));

  desktop::PictureDecoding untaken({bg, star}, 1);
  EXPECT_EQ(untaken.size(), 2u);
}

// Over its budget the cache lets go of the textures the next frame does not show, the longest
// unused first, and loads them again when they come back.
TEST_F(TextureCacheTest, KeepsWithinABudgetTheTexturesOfOtherFrames) {
  desktop::TextureCache cache(renderer);
  std::string error;
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  for (const char* name : {"demo/demo_bg.svg", "ui/star.svg", "ui/heart.svg"}) {
    sprites.push_back(engine::Sprite::FromFile(kSprites / name, error));
    ASSERT_TRUE(sprites.back()) << error;
    ASSERT_NE(cache.Get(sprites.back()), nullptr);
  }
  const std::size_t all = cache.bytes();
  cache.KeepWithin(all, {});  // within the budget: all stay
  EXPECT_EQ(cache.size(), 3u);
  cache.Get(sprites[0]);  // the star is now the longest unused
  cache.KeepWithin(all - 1, {sprites[2]});
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_LT(cache.bytes(), all);
  cache.KeepWithin(0, {sprites[2]});  // nothing but what the frame shows
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_NE(cache.Get(sprites[0]), nullptr);  // back again
  EXPECT_EQ(cache.size(), 2u);
}

}  // namespace

#include "desktop/soft/soft_picture_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSpriteFiles = fs::path(DAZZLE_ASSETS_DIR) / "sprites";

std::shared_ptr<const engine::Sprite> Load(const char* name) {
  std::string error;
  std::shared_ptr<const engine::Sprite> sprite = engine::Sprite::FromFile(kSpriteFiles / name, error);
  EXPECT_TRUE(sprite) << error;
  return sprite;
}

// A sprite whose picture file is not there.
std::shared_ptr<const engine::Sprite> Missing(const engine::Sprite& like) {
  auto gone = std::make_shared<engine::Sprite>(like);
  gone->id = engine::Sprite::NextId();
  gone->file = (kSpriteFiles / "ui" / "no_such_picture.svg").string();
  return gone;
}

// Our renderer's picture cache keeps its pictures as the SDL painter's texture cache keeps its
// textures: the same cases, the same answers.

// A new screen's pictures are rasterised side by side; Get then hands out those very pictures
// during the frame, at the cache's scale, and a picture that cannot be read stays without one.
TEST(SoftPictureCacheTest, PreloadedPicturesAreTheOnesGetGives) {
  desktop::SoftPictureCache cache(2);
  desktop::SoftWorkers pool(4);
  const auto bg = Load("demo/demo_bg.svg"), star = Load("ui/star.svg");
  ASSERT_TRUE(bg && star);
  const auto gone = Missing(*star);
  cache.BeginFrame();
  cache.Preload({bg, star, bg, gone, nullptr}, pool);
  EXPECT_EQ(cache.size(), 0u) << "preloaded pictures are kept once drawn";
  const desktop::SoftTexture* first = cache.Get(bg);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, static_cast<int>(bg->pictureSize.x * 2));
  EXPECT_EQ(first->height, static_cast<int>(bg->pictureSize.y * 2));
  EXPECT_NE(cache.Get(star), nullptr);
  EXPECT_EQ(cache.Get(gone), nullptr);
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_TRUE(cache.Has(*gone)) << "a picture that would not load is not tried again every frame";
  cache.EndFrame();
  cache.BeginFrame();
  cache.Preload({bg, star}, pool);  // nothing new: nothing is rasterised again
  EXPECT_EQ(cache.Get(bg), first);
}

// Pictures decoded while the caller goes on become the cache's pictures when it takes them: those
// decoded at its scale that it does not have yet.
TEST(SoftPictureCacheTest, TakesDecodedPicturesAtItsOwnScale) {
  const auto bg = Load("demo/demo_bg.svg"), star = Load("ui/star.svg");
  ASSERT_TRUE(bg && star);
  const auto gone = Missing(*star);
  desktop::SoftPictureCache cache(2);
  const desktop::SoftTexture* starPicture = cache.Get(star);
  ASSERT_NE(starPicture, nullptr);
  {
    desktop::PictureDecoding decoding({bg, star, gone}, 2);
    cache.Take(decoding);
  }
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.Get(star), starPicture) << "a picture the cache had stays";
  EXPECT_EQ(cache.Get(bg)->width, static_cast<int>(bg->pictureSize.x * 2));
  EXPECT_EQ(cache.Get(gone), nullptr);

  desktop::SoftPictureCache smaller(1);
  {
    desktop::PictureDecoding decoding({bg}, 2);
    smaller.Take(decoding);
  }
  EXPECT_EQ(smaller.size(), 0u) << "decoded at another scale";
  EXPECT_EQ(smaller.Get(bg)->width, static_cast<int>(bg->pictureSize.x));
}

// Over its budget the cache lets go of the pictures the next frame does not show, the longest
// unused first, and loads them again when they come back; pictures whose sprites are gone go at
// the next trim.
TEST(SoftPictureCacheTest, KeepsWithinABudgetThePicturesOfOtherFrames) {
  desktop::SoftPictureCache cache;
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  for (const char* name : {"demo/demo_bg.svg", "ui/star.svg", "ui/heart.svg"}) {
    cache.BeginFrame();
    sprites.push_back(Load(name));
    ASSERT_NE(cache.Get(sprites.back()), nullptr);
  }
  const std::size_t all = cache.bytes();
  cache.KeepWithin(all, {});  // within the budget: all stay
  EXPECT_EQ(cache.size(), 3u);
  cache.BeginFrame();
  cache.Get(sprites[0]);  // the star is now the longest unused
  cache.KeepWithin(all - 1, {sprites[2]});
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_FALSE(cache.Has(*sprites[1]));
  EXPECT_LT(cache.bytes(), all);
  cache.KeepWithin(0, {sprites[2]});  // nothing but what the frame shows
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_NE(cache.Get(sprites[0]), nullptr);  // back again
  EXPECT_EQ(cache.size(), 2u);
  sprites[0].reset();
  cache.Trim();
  EXPECT_EQ(cache.size(), 1u);
}

// A vector picture drawn much larger than it was rasterised is rasterised again, larger; the
// smaller one stays valid until the frame ends, for the items made ready with it.
TEST(SoftPictureCacheTest, DrawnLargerAVectorPictureIsRasterisedAgainLarger) {
  desktop::SoftPictureCache cache(1);
  const auto star = Load("ui/star.svg");
  ASSERT_TRUE(star);
  cache.BeginFrame();
  const desktop::SoftTexture* small = cache.Get(star, 1);
  ASSERT_NE(small, nullptr);
  const int smallWidth = small->width;
  EXPECT_EQ(cache.Get(star, 1.2f), small) << "a little larger is not worth another picture";
  const desktop::SoftTexture* large = cache.Get(star, 2.2f);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(large->width, std::lround(star->pictureSize.x * 2.25f));
  EXPECT_EQ(small->width, smallWidth) << "the smaller picture is kept until the frame ends";
  cache.EndFrame();
  EXPECT_EQ(cache.Get(star, 1), large) << "drawn smaller again, the larger picture serves";
}

}  // namespace

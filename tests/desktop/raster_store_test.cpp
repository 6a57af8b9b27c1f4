#include "desktop/raster_store.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "desktop/picture_decoding.h"
#include "desktop/soft/soft_picture_cache.h"
#include "desktop/soft/soft_raster.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/regular_file.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;
using desktop::RasterStore;

const fs::path kPicture = fs::path(DAZZLE_ASSETS_DIR) / "sprites" / "ui" / "star.svg";

std::vector<std::uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every pixel row of a 32-bit surface, without the padding at the rows' ends; freed here.
std::vector<std::uint8_t> Pixels(SDL_Surface* s) {
  std::vector<std::uint8_t> out;
  if (!s) return out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
    out.insert(out.end(), row, row + static_cast<std::size_t>(s->w) * 4);
  }
  SDL_FreeSurface(s);
  return out;
}

// A picture as the game rasterises it, without the store.
SDL_Surface* Rasterise(const std::vector<std::uint8_t>& svg, int w, int h) {
  engine::testing::ScopedEnv cache("DAZZLE_CACHE_DIR", "/dev/null/none");
  const engine::testing::ScopedTempFolder dir;
  std::ofstream(dir / "p.svg", std::ios::binary)
      .write(reinterpret_cast<const char*>(svg.data()), static_cast<std::streamsize>(svg.size()));
  return desktop::LoadPictureSurface((dir / "p.svg").string(), w, h);
}

TEST(RasterStoreTest, KeepsWhatWasRasterisedAndGivesItBackTheSame) {
  const engine::testing::ScopedTempFolder dir;
  const RasterStore store(dir / "pictures");
  const std::vector<std::uint8_t> svg = Bytes(kPicture);
  ASSERT_FALSE(svg.empty());
  EXPECT_EQ(store.Read(svg, 48, 40), nullptr);  // nothing kept yet
  SDL_Surface* made = Rasterise(svg, 48, 40);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(store.Write(svg, 48, 40, *made));
  const std::vector<std::uint8_t> expected = Pixels(made);
  EXPECT_EQ(Pixels(store.Read(svg, 48, 40)), expected);
  // Another size, or the same size of other bytes, is another entry.
  EXPECT_EQ(store.Read(svg, 40, 48), nullptr);
  std::vector<std::uint8_t> other = svg;
  other.push_back(' ');
  EXPECT_EQ(store.Read(other, 48, 40), nullptr);
  EXPECT_NE(store.EntryPath(svg, 48, 40), store.EntryPath(other, 48, 40));
}

// Entries that must never be used: each is read as missing.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path& entry, const fs::path& foreign)> harm;
};

void Edit(const fs::path& file, const std::function<void(std::string&)>& change) {
  std::string bytes = engine::ReadRegularFile(file.string(), 1 << 26).bytes;
  change(bytes);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class RasterStoreDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(RasterStoreDamageTest, IsIgnoredAndWrittenAnew) {
  const engine::testing::ScopedTempFolder dir;
  const RasterStore store(dir / "pictures");
  const std::vector<std::uint8_t> svg = Bytes(kPicture);
  const std::vector<std::uint8_t> otherSvg = Bytes(fs::path(DAZZLE_ASSETS_DIR) / "sprites" / "ui" / "heart.svg");
  SDL_Surface* made = Rasterise(svg, 32, 30);
  SDL_Surface* other = Rasterise(otherSvg, 32, 30);
  ASSERT_TRUE(made && other);
  ASSERT_TRUE(store.Write(svg, 32, 30, *made));
  ASSERT_TRUE(store.Write(otherSvg, 32, 30, *other));
  SDL_FreeSurface(other);
  const std::vector<std::uint8_t> expected = Pixels(made);
  const fs::path entry = store.EntryPath(svg, 32, 30);
  GetParam().harm(entry, store.EntryPath(otherSvg, 32, 30));
  EXPECT_EQ(store.Read(svg, 32, 30), nullptr);

  // The game's loading rasterises the picture again and puts a sound entry in its place.
  engine::testing::ScopedEnv cache("DAZZLE_CACHE_DIR", dir.path().string());
  std::ofstream(dir / "p.svg", std::ios::binary)
      .write(reinterpret_cast<const char*>(svg.data()), static_cast<std::streamsize>(svg.size()));
  EXPECT_EQ(Pixels(desktop::LoadPictureSurface((dir / "p.svg").string(), 32, 30)), expected);
  EXPECT_EQ(Pixels(store.Read(svg, 32, 30)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RasterStoreDamageTest,
    ::testing::Values(
        DamageCase{"PixelChanged",
                   [](const fs::path& e, const fs::path&) { Edit(e, [](std::string& b) { b[b.size() / 2] ^= 1; }); }},
        DamageCase{"CutShort",
                   [](const fs::path& e, const fs::path&) { Edit(e, [](std::string& b) { b.resize(b.size() - 4); }); }},
        DamageCase{"LongerThanItsSize",
                   [](const fs::path& e, const fs::path&) { Edit(e, [](std::string& b) { b += "more"; }); }},
        DamageCase{"HeaderOnly",
                   [](const fs::path& e, const fs::path&) { Edit(e, [](std::string& b) { b.resize(56); }); }},
        DamageCase{"Empty", [](const fs::path& e, const fs::path&) { Edit(e, [](std::string& b) { b.clear(); }); }},
        DamageCase{"OtherFormatName",
                   [](const fs::path& e, const fs::path&) { Edit(e, [](std::string& b) { b[0] = 'X'; }); }},
        DamageCase{
            "UnknownPixelFormat",
            [](const fs::path& e, const fs::path&) { Edit(e, [](std::string& b) { std::memset(&b[40], 0x11, 4); }); }},
        // Another picture's entry of the same size under this one's name.
        DamageCase{"ForeignEntry",
                   [](const fs::path& e, const fs::path& foreign) {
                     fs::copy_file(foreign, e, fs::copy_options::overwrite_existing);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterStoreTest, AStoreThatCannotBeWrittenOnlyCostsTheRasterising) {
  const engine::testing::ScopedTempFolder dir;
  std::ofstream(dir / "file") << "not a folder";
  const RasterStore store(dir / "file" / "pictures");
  const std::vector<std::uint8_t> svg = Bytes(kPicture);
  SDL_Surface* made = Rasterise(svg, 24, 20);
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(store.Write(svg, 24, 20, *made));
  EXPECT_EQ(store.Read(svg, 24, 20), nullptr);
  const std::vector<std::uint8_t> expected = Pixels(made);

  engine::testing::ScopedEnv cache("DAZZLE_CACHE_DIR", (dir / "file").string());
  for (int run = 0; run < 2; ++run)
    EXPECT_EQ(Pixels(desktop::LoadPictureSurface(kPicture.string(), 24, 20)), expected) << run;
  EXPECT_TRUE(fs::is_regular_file(dir / "file"));
}

// Entries made when the game was packed: read before the user's cache, never written, and one
// that is damaged or missing falls back to the user's cache and then to rasterising.
TEST(RasterStoreTest, APackedFolderIsReadFirstAndNeverWritten) {
  const engine::testing::ScopedTempFolder dir;
  const fs::path packed = dir / "packed";
  const RasterStore user(dir / "cache" / "pictures");
  const RasterStore both(dir / "cache" / "pictures", packed);
  const std::vector<std::uint8_t> svg = Bytes(kPicture);
  const std::vector<std::uint8_t> heartSvg = Bytes(fs::path(DAZZLE_ASSETS_DIR) / "sprites" / "ui" / "heart.svg");
  SDL_Surface* star = Rasterise(svg, 40, 36);
  SDL_Surface* heart = Rasterise(heartSvg, 40, 36);
  ASSERT_TRUE(star && heart);
  ASSERT_TRUE(RasterStore(packed).Write(svg, 40, 36, *star));
  // The user's cache holds other pixels under the same key, so a read shows which folder answered.
  ASSERT_TRUE(user.Write(svg, 40, 36, *heart));
  const std::vector<std::uint8_t> starPixels = Pixels(star), heartPixels = Pixels(heart);
  EXPECT_EQ(Pixels(both.Read(svg, 40, 36)), starPixels);
  Edit(RasterStore(packed).EntryPath(svg, 40, 36), [](std::string& b) { b[b.size() / 2] ^= 1; });
  EXPECT_EQ(Pixels(both.Read(svg, 40, 36)), heartPixels);
  // Our renderer's premultiplied entries the same way.
  const std::vector<std::uint32_t> packedWords(12, 0x80402010u), userWords(12, 0xff000000u);
  ASSERT_TRUE(RasterStore(packed).WritePremultiplied(svg, 40, 36, 4, 3, packedWords));
  ASSERT_TRUE(user.WritePremultiplied(svg, 40, 36, 4, 3, userWords));
  int w = 0, h = 0;
  std::vector<std::uint32_t> words;
  EXPECT_TRUE(both.ReadPremultiplied(svg, 40, 36, w, h, words));
  EXPECT_EQ(words, packedWords);
  Edit(RasterStore(packed).EntryPath(svg, 40, 36, RasterStore::Kind::kPremultiplied),
       [](std::string& b) { b[b.size() - 1] ^= 1; });
  EXPECT_TRUE(both.ReadPremultiplied(svg, 40, 36, w, h, words));
  EXPECT_EQ(words, userWords);

  // The game's loading with a packed folder: a picture it lacks is rasterised and kept in the
  // user's cache only.
  desktop::SetPackedRasterFolder(packed);
  engine::testing::ScopedEnv cache("DAZZLE_CACHE_DIR", (dir / "cache").string());
  const auto packedFiles = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(packed)) names.push_back(e.path().filename().string());
    return names;
  };
  const std::vector<std::string> before = packedFiles();
  SDL_Surface* drawn = desktop::LoadPictureSurface(kPicture.string(), 30, 28);
  desktop::SetPackedRasterFolder({});
  EXPECT_EQ(Pixels(drawn), Pixels(Rasterise(svg, 30, 28)));
  EXPECT_EQ(packedFiles(), before);
  EXPECT_TRUE(fs::is_regular_file(user.EntryPath(svg, 30, 28)));
}

TEST(RasterStoreTest, OnlyVectorPicturesAtAGivenSizeAreKept) {
  const engine::testing::ScopedTempFolder dir;
  engine::testing::ScopedEnv cache("DAZZLE_CACHE_DIR", dir.path().string());
  SDL_FreeSurface(desktop::LoadPictureSurface(kPicture.string(), 0, 0));  // its own size
  EXPECT_FALSE(fs::exists(dir / "pictures"));
  SDL_FreeSurface(desktop::LoadPictureSurface(kPicture.string(), 30, 28));
  EXPECT_TRUE(fs::is_regular_file(desktop::UserRasterStore().EntryPath(Bytes(kPicture), 30, 28)));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "pictures")) ++entries;
  EXPECT_EQ(entries, 1);  // no writer's temporary file is left behind
}

// Our own renderer's pictures come from entries of their own, already premultiplied: a picture
// is the same whether it was rasterised now, read from a sound entry, or rasterised again in
// place of an entry that must not be used (damaged, or of the other kind under its name).
struct PremultipliedCase {
  const char* name;
  // What lies under the premultiplied entry's name before the picture is loaded, given the
  // store, the picture's bytes and its size; nothing when it does nothing.
  std::function<void(const RasterStore&, const std::vector<std::uint8_t>&, int, int)> before;
};

class PremultipliedEntryTest : public ::testing::TestWithParam<PremultipliedCase> {};

// The picture as our renderer takes it, rasterised without the store.
desktop::SoftTexture RasterisedTexture(const std::vector<std::uint8_t>& svg, int w, int h) {
  SDL_Surface* made = Rasterise(svg, w, h);
  desktop::SoftTexture t = desktop::SoftTexture::FromSurface(made);
  if (made) SDL_FreeSurface(made);
  return t;
}

TEST_P(PremultipliedEntryTest, GivesOurRendererThePictureAsRasterised) {
  const engine::testing::ScopedTempFolder dir;
  std::string error;
  const std::shared_ptr<const engine::Sprite> sprite = engine::Sprite::FromFile(kPicture, error);
  ASSERT_TRUE(sprite) << error;
  const int w = static_cast<int>(std::lround(sprite->pictureSize.x * 2)),
            h = static_cast<int>(std::lround(sprite->pictureSize.y * 2));
  const std::vector<std::uint8_t> svg = Bytes(kPicture);
  const desktop::SoftTexture expected = RasterisedTexture(svg, w, h);
  ASSERT_FALSE(expected.empty());

  engine::testing::ScopedEnv cache("DAZZLE_CACHE_DIR", dir.path().string());
  const RasterStore store = desktop::UserRasterStore();
  if (GetParam().before) GetParam().before(store, svg, w, h);
  desktop::SoftPictureCache pictures(2);
  const desktop::SoftTexture* got = pictures.Get(sprite, 2);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->width, expected.width);
  EXPECT_EQ(got->height, expected.height);
  EXPECT_TRUE(got->pixels == expected.pixels);
  EXPECT_EQ(got->shown.left, expected.shown.left);
  EXPECT_EQ(got->shown.bottom, expected.shown.bottom);
  EXPECT_EQ(got->opaque, expected.opaque);

  // A sound entry is there afterwards, and reads as the same pixels.
  int madeW = 0, madeH = 0;
  std::vector<std::uint32_t> kept;
  ASSERT_TRUE(store.ReadPremultiplied(svg, w, h, madeW, madeH, kept));
  EXPECT_EQ(madeW, expected.width);
  EXPECT_EQ(madeH, expected.height);
  EXPECT_TRUE(kept == expected.pixels);
  // Never read as the other kind, nor the other kind as this one.
  EXPECT_EQ(store.Read(svg, w, h), nullptr);
}

void PutWrongPremultipliedEntry(const RasterStore& store, const std::vector<std::uint8_t>& svg, int w, int h,
                                const std::function<void(std::string&)>& harm) {
  const desktop::SoftTexture made = RasterisedTexture(svg, w, h);
  ASSERT_TRUE(store.WritePremultiplied(svg, w, h, made.width, made.height, made.pixels));
  Edit(store.EntryPath(svg, w, h, RasterStore::Kind::kPremultiplied), harm);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PremultipliedEntryTest,
    ::testing::Values(
        PremultipliedCase{"NoneYet", nullptr},
        PremultipliedCase{"KeptByAnEarlierRun",
                          [](const RasterStore& store, const std::vector<std::uint8_t>& svg, int w, int h) {
                            const desktop::SoftTexture made = RasterisedTexture(svg, w, h);
                            ASSERT_TRUE(store.WritePremultiplied(svg, w, h, made.width, made.height, made.pixels));
                          }},
        // The pixels as rasterised, not premultiplied, under the premultiplied entry's name: an
        // entry of the kind an earlier build kept, its checks all sound but its mark.
        PremultipliedCase{"StraightEntryUnderItsName",
                          [](const RasterStore& store, const std::vector<std::uint8_t>& svg, int w, int h) {
                            SDL_Surface* made = Rasterise(svg, w, h);
                            ASSERT_TRUE(store.Write(svg, w, h, *made));
                            SDL_FreeSurface(made);
                            fs::rename(store.EntryPath(svg, w, h),
                                       store.EntryPath(svg, w, h, RasterStore::Kind::kPremultiplied));
                          }},
        PremultipliedCase{"PixelChanged",
                          [](const RasterStore& store, const std::vector<std::uint8_t>& svg, int w, int h) {
                            PutWrongPremultipliedEntry(store, svg, w, h, [](std::string& b) { b[b.size() / 2] ^= 1; });
                          }},
        PremultipliedCase{"CutShort",
                          [](const RasterStore& store, const std::vector<std::uint8_t>& svg, int w, int h) {
                            PutWrongPremultipliedEntry(store, svg, w, h,
                                                       [](std::string& b) { b.resize(b.size() - 4); });
                          }},
        // A format other than our renderer's words (the pixels' checksum still sound).
        PremultipliedCase{"OtherPixelFormat",
                          [](const RasterStore& store, const std::vector<std::uint8_t>& svg, int w, int h) {
                            PutWrongPremultipliedEntry(store, svg, w, h, [](std::string& b) {
                              const std::uint32_t abgr = SDL_PIXELFORMAT_ABGR8888;
                              std::memcpy(&b[40], &abgr, 4);
                            });
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

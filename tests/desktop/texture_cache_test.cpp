#include "desktop/texture_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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

}  // namespace

/*
 * Checks which places are chosen for the data, pictures and cache folders, and that the chosen
 * ones are made on demand. Each table row sets an override and the environment, then compares all
 * three folders; the first usable one wins among the override, the program's own variable, the XDG
 * variable and a place under HOME. Overrides outlive the call that sets them, so the tests clear
 * them with an empty path.
 */
#include "engine/platform/data_folder.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "gtest/gtest.h"
#include "support/scoped_temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::ScopedTempFolder;

using Env = std::optional<std::string>;

// One value feeds all three folders, so a row checks three choices. An absent value and an empty
// string are different inputs, and a row covers each.
struct FolderCase {
  const char* name;
  Env overrideFolder;  // given to the setter
  Env own;             // DAZZLE_DATA_DIR / DAZZLE_PICTURES_DIR / DAZZLE_CACHE_DIR
  Env xdg;             // XDG_DATA_HOME / XDG_PICTURES_DIR / XDG_CACHE_HOME
  Env home;
  fs::path dataExpected;
  fs::path picturesExpected;
  fs::path cacheExpected;
};

class FolderChoiceTest : public ::testing::TestWithParam<FolderCase> {
 protected:
  // Runs after a failed check too, so an override cannot leak into the next case.
  void TearDown() override {
    SetDataFolder({});
    SetPicturesFolder({});
    SetCacheFolder({});
  }
};

TEST_P(FolderChoiceTest, PicksTheFirstGivenPlace) {
  const FolderCase& c = GetParam();
  ScopedEnv home("HOME", c.home);
  ScopedEnv ownData("DAZZLE_DATA_DIR", c.own);
  ScopedEnv ownPictures("DAZZLE_PICTURES_DIR", c.own);
  ScopedEnv xdgData("XDG_DATA_HOME", c.xdg);
  ScopedEnv xdgPictures("XDG_PICTURES_DIR", c.xdg);
  ScopedEnv ownCache("DAZZLE_CACHE_DIR", c.own);
  ScopedEnv xdgCache("XDG_CACHE_HOME", c.xdg);
  // A row without an override passes an empty path, which lets the environment decide.
  SetDataFolder(c.overrideFolder.value_or(""));
  SetPicturesFolder(c.overrideFolder.value_or(""));
  SetCacheFolder(c.overrideFolder.value_or(""));
  EXPECT_EQ(DataFolder(), c.dataExpected);
  EXPECT_EQ(PicturesFolder(), c.picturesExpected);
  EXPECT_EQ(CacheFolder(), c.cacheExpected);
}

// With XDG set to /xdg, data and cache get a dazzle-day folder below it while pictures use /xdg
// itself. Overrides and own variables are taken unchanged.
INSTANTIATE_TEST_SUITE_P(
    Places, FolderChoiceTest,
    ::testing::Values(
        FolderCase{"OverrideWins", "/o", "/own", "/xdg", "/h", "/o", "/o", "/o"},
        FolderCase{"OwnVariable", {}, "/own", "/xdg", "/h", "/own", "/own", "/own"},
        FolderCase{"Xdg", {}, {}, "/xdg", "/h", "/xdg/dazzle-day", "/xdg", "/xdg/dazzle-day"},
        FolderCase{"EmptyVariablesAreUnset",
                   {},
                   "",
                   "",
                   "/h",
                   "/h/.local/share/dazzle-day",
                   "/h/Pictures",
                   "/h/.cache/dazzle-day"},
        FolderCase{"RelativeXdgIsIgnored",
                   {},
                   {},
                   "rel",
                   "/h",
                   "/h/.local/share/dazzle-day",
                   "/h/Pictures",
                   "/h/.cache/dazzle-day"},
        FolderCase{"Home", {}, {}, {}, "/h", "/h/.local/share/dazzle-day", "/h/Pictures", "/h/.cache/dazzle-day"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolderTest, EnsureCreatesNestedFoldersOrSaysWhyNot) {
  ScopedTempFolder dir;
  SetDataFolder(dir / "a" / "b");
  EXPECT_TRUE(EnsureDataFolder());
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));

  // A regular file stands where a parent folder is needed, so the album folder cannot be made.
  ASSERT_TRUE(WriteFileAtomically(dir / "file", std::string_view("x")));
  SetPicturesFolder(dir / "file" / "album");
  LogCapture log;
  EXPECT_FALSE(EnsurePicturesFolder());
  EXPECT_EQ(log.count(LogLevel::Error, (dir / "file" / "album").string()), 1);
  SetDataFolder({});
  SetPicturesFolder({});
}

}  // namespace
}  // namespace engine

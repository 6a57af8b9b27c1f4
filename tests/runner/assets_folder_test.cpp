/*
 * Builds small folder trees under a temporary root and checks the search for the assets folder,
 * the test for a complete one, and the message for the player. FindAssets takes the program's path
 * and the variable's value and reports the folder found, the places considered and whether the
 * variable named the place. MissingAssets says what a single folder lacks, and AssetsProblem puts
 * either a given folder or a whole search into words. The layouts and the incomplete folders are
 * tables, so a new case is a new row.
 */
#include "runner/assets_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Makes an assets folder at `folder` with everything but `leaveOut` ("" for a whole one).
void MakeAssets(const fs::path& folder, const std::string& leaveOut = "") {
  // The scenes folder is made even when build.json is left out, because opening a file for writing
  // does not create its parent folder.
  fs::create_directories(folder / "scenes");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // anything looks for it.
  if (leaveOut != "build.json") std::ofstream(folder / "scenes" / "build.json") << R"({"scenes": ["main"]})";
  // The folders stay empty: their presence is enough for an assets folder to count as whole.
  for (const char* part : {"sprites", "audio"})
    if (leaveOut != part) fs::create_directories(folder / part);
}

// A layout of folders under a fresh root, where the program is, what the variable says, and
// which place (relative to the root) the search must find, "" for none.
struct LayoutCase {
  // Becomes part of the test's name, so it must be unique in its table and made of letters and
  // digits.
  const char* name;
  std::vector<std::pair<const char*, const char*>> assets;  // folder, part left out ("" whole)
  std::vector<std::pair<const char*, const char*>> links;   // link, what it points to (relative)
  // Relative to the root. No file is created there: the search works from the path alone.
  const char* program;
  // Three states matter: no value is passed on as a null pointer, "" as an empty string, and
  // anything else as a path below the root.
  std::optional<const char*> variable;  // relative to the root; "" as set but empty
  const char* found;
  // The places in search order. Both usual places are listed even when the first one already holds
  // the assets.
  std::vector<const char*> looked;
};

class AssetsLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AssetsLayoutTest, FindsTheFirstPlaceThatHoldsTheAssets) {
  const LayoutCase& c = GetParam();
  engine::testing::ScopedTempFolder root;
  const fs::path base = root.path();
  for (const auto& [folder, leaveOut] : c.assets) MakeAssets(base / folder, leaveOut);
  for (const auto& [link, target] : c.links) {
    fs::create_directories((base / link).parent_path());
    // The target is stored as written and resolved from the folder the link lies in. From
    // checkout/build/src/desktop, three steps up lead to checkout, so "../../../assets" reaches
    // checkout/assets.
    fs::create_directory_symlink(target, base / link);
  }
  std::string variable;
  // The first star opens the optional and the second reads the first character, which is zero for
  // an empty string. An empty value must stay empty here, as joining it to the root would name the
  // root itself.
  if (c.variable) variable = **c.variable ? (base / *c.variable).string() : "";
  const runner::AssetsSearch search = runner::FindAssets(base / c.program, c.variable ? variable.c_str() : nullptr);
  // A place reached through a link is expected under the link's own path, not that of its target.
  EXPECT_EQ(search.found, *c.found ? base / c.found : fs::path());
  std::vector<fs::path> looked;
  for (const char* place : c.looked) looked.push_back(base / place);
  // Paths compare by their parts and not by what they lead to, so the search has to hand back
  // places free of ".." steps.
  EXPECT_EQ(search.looked, looked);
  // Holds for a variable that names an incomplete folder too: the flag tells where the place came
  // from, not whether it was usable.
  EXPECT_EQ(search.fromVariable, c.variable && **c.variable);
}

// Without a variable there are two places: share/dazzle-day/assets next to the program's folder,
// then assets inside that folder. For usr/games/dazzle these are usr/share/dazzle-day/assets and
// usr/games/assets. An incomplete first place is passed over for the second. A variable with a
// value replaces both, so when its folder is incomplete the search finds nothing, even with a
// whole install present; an empty value counts as none.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetsLayoutTest,
    ::testing::Values(LayoutCase{"InstalledInGames",
                                 {{"usr/share/dazzle-day/assets", ""}},
                                 {},
                                 "usr/games/dazzle",
                                 std::nullopt,
                                 "usr/share/dazzle-day/assets",
                                 {"usr/share/dazzle-day/assets", "usr/games/assets"}},
                      LayoutCase{"InstalledInBin",
                                 {{"usr/local/share/dazzle-day/assets", ""}},
                                 {},
                                 "usr/local/bin/dazzle",
                                 std::nullopt,
                                 "usr/local/share/dazzle-day/assets",
                                 {"usr/local/share/dazzle-day/assets", "usr/local/bin/assets"}},
                      LayoutCase{"BuildFolderLinksTheCheckout",
                                 {{"checkout/assets", ""}},
                                 {{"checkout/build/src/desktop/assets", "../../../assets"}},
                                 "checkout/build/src/desktop/dazzle",
                                 std::nullopt,
                                 "checkout/build/src/desktop/assets",
                                 {"checkout/build/src/share/dazzle-day/assets", "checkout/build/src/desktop/assets"}},
                      LayoutCase{"InstalledBeforeBeside",
                                 {{"opt/share/dazzle-day/assets", ""}, {"opt/games/assets", ""}},
                                 {},
                                 "opt/games/dazzle",
                                 std::nullopt,
                                 "opt/share/dazzle-day/assets",
                                 {"opt/share/dazzle-day/assets", "opt/games/assets"}},
                      LayoutCase{"IncompleteInstallFallsToBeside",
                                 {{"opt/share/dazzle-day/assets", "audio"}, {"opt/games/assets", ""}},
                                 {},
                                 "opt/games/dazzle",
                                 std::nullopt,
                                 "opt/games/assets",
                                 {"opt/share/dazzle-day/assets", "opt/games/assets"}},
                      LayoutCase{"NothingAnywhere",
                                 {{"opt/share/dazzle-day/assets", "build.json"}},
                                 {},
                                 "opt/games/dazzle",
                                 std::nullopt,
                                 "",
                                 {"opt/share/dazzle-day/assets", "opt/games/assets"}},
                      LayoutCase{"VariableWinsOverTheInstall",
                                 {{"usr/share/dazzle-day/assets", ""}, {"home/mine", ""}},
                                 {},
                                 "usr/games/dazzle",
                                 "home/mine",
                                 "home/mine",
                                 {"home/mine"}},
                      LayoutCase{"IncompleteVariableIsNotPassedOver",
                                 {{"usr/share/dazzle-day/assets", ""}, {"home/mine", "sprites"}},
                                 {},
                                 "usr/games/dazzle",
                                 "home/mine",
                                 "",
                                 {"home/mine"}},
                      LayoutCase{"EmptyVariableIsUnset",
                                 {{"usr/share/dazzle-day/assets", ""}},
                                 {},
                                 "usr/games/dazzle",
                                 "",
                                 "usr/share/dazzle-day/assets",
                                 {"usr/share/dazzle-day/assets", "usr/games/assets"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no program path there is nothing to derive the two usual places from, and the message gives
// that reason instead of a list.
TEST(AssetsLayout, AnUnknownProgramLooksNowhere) {
  const runner::AssetsSearch search = runner::FindAssets({}, nullptr);
  EXPECT_TRUE(search.found.empty());
  EXPECT_TRUE(search.looked.empty());
  EXPECT_EQ(runner::AssetsProblem({}, search),
            "no assets folder found; looked in nowhere: the program's own folder is unknown; --assets names one");
}

// What a folder lacks, the first missing part named.
struct MissingCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture and get the folder as
  // their argument.
  void (*make)(const fs::path& folder);
  const char* missing;
};

class MissingAssetsTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingAssetsTest, NamesTheFirstMissingPart) {
  engine::testing::ScopedTempFolder root;
  // Just a path at this point; whether a folder, a file, a link or nothing stands there is up to
  // the case.
  const fs::path folder = root / "assets";
  GetParam().make(folder);
  EXPECT_EQ(runner::MissingAssets(folder), GetParam().missing);
}

// The empty folder lacks all the parts and is reported for scenes/build.json, so that check comes
// before those for sprites and audio. A link whose target does not exist counts as no folder at
// all.
INSTANTIATE_TEST_SUITE_P(
    Folders, MissingAssetsTest,
    ::testing::Values(
        MissingCase{"Whole", [](const fs::path& f) { MakeAssets(f); }, ""},
        MissingCase{"NoFolder", [](const fs::path&) {}, "there is no such folder"},
        MissingCase{"AFile", [](const fs::path& f) { std::ofstream(f) << "x"; }, "it is not a folder"},
        MissingCase{"Empty", [](const fs::path& f) { fs::create_directories(f); }, "it has no scenes/build.json"},
        MissingCase{"BuildOrderIsAFolder",
                    [](const fs::path& f) {
                      // Leaving the file out first keeps the name free for the folder made next.
                      // The case shows that something called build.json is not enough: it has to
                      // be a file.
                      MakeAssets(f, "build.json");
                      fs::create_directories(f / "scenes" / "build.json");
                    },
                    "it has no scenes/build.json"},
        MissingCase{"NoSprites", [](const fs::path& f) { MakeAssets(f, "sprites"); }, "it has no sprites/"},
        MissingCase{"NoAudio", [](const fs::path& f) { MakeAssets(f, "audio"); }, "it has no audio/"},
        MissingCase{"LinkToNowhere", [](const fs::path& f) { fs::create_directory_symlink("gone", f); },
                    "there is no such folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// The one line the program prints before it ends with exit code 1.
TEST(AssetsProblem, NamesTheFolderGivenAndWhatItLacks) {
  engine::testing::ScopedTempFolder root;
  MakeAssets(root / "whole");
  MakeAssets(root / "part", "audio");
  const runner::AssetsSearch none;
  // An empty message means the folder can be played from. With a folder given, the text is about
  // that folder and says nothing of a search, here a default one.
  EXPECT_EQ(runner::AssetsProblem(root / "whole", none), "");
  EXPECT_EQ(runner::AssetsProblem(root / "part", none),
            "cannot play from the assets folder " + (root / "part").string() + ": it has no audio/");
}

TEST(AssetsProblem, NamesEveryPlaceLookedAtAndWhy) {
  engine::testing::ScopedTempFolder root;
  MakeAssets(root / "share" / "dazzle-day" / "assets", "sprites");
  // The program's folder is games, so the places are share/dazzle-day/assets, which lacks its
  // sprites, and games/assets, which does not exist.
  const runner::AssetsSearch search = runner::FindAssets(root / "games" / "dazzle", nullptr);
  ASSERT_TRUE(search.found.empty());
  // Each place is followed by its own reason in brackets, in the order of the search.
  EXPECT_EQ(runner::AssetsProblem({}, search), "no assets folder found; looked in " +
                                                   (root / "share/dazzle-day/assets").string() +
                                                   " (it has no sprites/), " + (root / "games/assets").string() +
                                                   " (there is no such folder); --assets names one");
}

TEST(AssetsProblem, SaysTheVariableNamedThePlace) {
  engine::testing::ScopedTempFolder root;
  const std::string mine = (root / "mine").string();
  // The value is passed in as an argument, so the test does not have to change the environment of
  // the process.
  const runner::AssetsSearch search = runner::FindAssets(root / "games" / "dazzle", mine.c_str());
  // Just the one place is named, with the variable it came from put before the reason.
  EXPECT_EQ(runner::AssetsProblem({}, search), "no assets folder found; looked in " + mine +
                                                   ", named by DAZZLE_ASSETS_DIR (there is no such folder); "
                                                   "--assets names one");
}

}  // namespace

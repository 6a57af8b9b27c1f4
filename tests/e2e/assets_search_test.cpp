// The real program finding its assets from where it is: installed beside share/dazzle-day, named
// by DAZZLE_ASSETS_DIR or --assets, or nowhere, which is one line and exit code 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "run_program.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The program put at `program` under a fresh root (so that nothing of the build is beside it),
// the game's assets linked or left out as the case says, and played with the engine's demo scene.
struct PlaceCase {
  const char* name;
  const char* program;                  // relative to the root
  const char* linkedAssets;             // where the game's assets are linked, "" for nowhere
  const char* incompleteAssets;         // where a folder with only scenes/ is, "" for nowhere
  std::optional<const char*> variable;  // DAZZLE_ASSETS_DIR, relative to the root
  std::optional<const char*> option;    // --assets, relative to the root
  int exitCode;
  std::vector<const char*> named;  // what the error line names, relative to the root
};

class AssetsSearchTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(AssetsSearchTest, PlaysFromTheAssetsFoundOrSaysWhereItLooked) {
  const PlaceCase& c = GetParam();
  engine::testing::ScopedTempFolder root;
  const fs::path program = root / c.program;
  fs::create_directories(program.parent_path());
  // A hard link is the program at another path, as a copy is, without copying it (a sanitizer
  // build's is over 100 MB).
  std::error_code linked;
  fs::create_hard_link(DAZZLE_PROGRAM, program, linked);
  if (linked) fs::copy_file(DAZZLE_PROGRAM, program);
  if (*c.linkedAssets) {
    fs::create_directories((root / c.linkedAssets).parent_path());
    fs::create_directory_symlink(DAZZLE_ASSETS_DIR, root / c.linkedAssets);
  }
  if (*c.incompleteAssets) fs::create_directories(root / c.incompleteAssets / "scenes");
  std::ofstream(root / "quit.txt") << "wait 0.5\nquit\n";
  const engine::testing::ScopedEnv variable(
      "DAZZLE_ASSETS_DIR", c.variable ? std::optional<std::string>((root / *c.variable).string()) : std::nullopt);
  std::vector<std::string> args = {
      program.string(),        "--headless", "--scene", "demo", "--script", (root / "quit.txt").string(), "--data-dir",
      (root / "data").string()};
  if (c.option) args.insert(args.end(), {"--assets", (root / *c.option).string()});
  const e2e::Outcome r = e2e::RunCommand(args, root.path());
  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  if (c.exitCode == 0) return;
  EXPECT_EQ(Lines(r.err), 1) << r.err;
  EXPECT_EQ(r.err.rfind("dazzle: ", 0), 0u) << r.err;
  for (const char* place : c.named) EXPECT_NE(r.err.find((root / place).string()), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Places, AssetsSearchTest,
    ::testing::Values(
        PlaceCase{"InstalledInGames", "usr/games/dazzle", "usr/share/dazzle-day/assets", "", {}, {}, 0, {}},
        PlaceCase{"InstalledInBin", "usr/local/bin/dazzle", "usr/local/share/dazzle-day/assets", "", {}, {}, 0, {}},
        PlaceCase{"BesideTheProgram", "build/dazzle", "build/assets", "", {}, {}, 0, {}},
        PlaceCase{
            "Nowhere", "usr/games/dazzle", "", "", {}, {}, 1, {"usr/share/dazzle-day/assets", "usr/games/assets"}},
        PlaceCase{"IncompleteInstall",
                  "usr/games/dazzle",
                  "",
                  "usr/share/dazzle-day/assets",
                  {},
                  {},
                  1,
                  {"usr/share/dazzle-day/assets", "usr/games/assets"}},
        PlaceCase{"NamedByTheVariable", "usr/games/dazzle", "elsewhere/assets", "", "elsewhere/assets", {}, 0, {}},
        PlaceCase{"VariableNamesAnIncompleteFolder",
                  "usr/games/dazzle",
                  "usr/share/dazzle-day/assets",
                  "mine",
                  "mine",
                  {},
                  1,
                  {"mine"}},
        PlaceCase{"OptionWinsOverTheVariable",
                  "usr/games/dazzle",
                  "elsewhere/assets",
                  "mine",
                  "mine",
                  "elsewhere/assets",
                  0,
                  {}},
        PlaceCase{"OptionNamesAnIncompleteFolder",
                  "usr/games/dazzle",
                  "usr/share/dazzle-day/assets",
                  "mine",
                  {},
                  "mine",
                  1,
                  {"mine"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

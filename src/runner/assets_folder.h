#pragma once
// Where the program finds its assets (scenes, sprites, sounds) when --assets does not say.
#include <filesystem>
#include <string>
#include <vector>

namespace runner {

// The environment variable that names the assets folder, as --assets does (--assets wins).
constexpr const char* kAssetsVariable = "DAZZLE_ASSETS_DIR";

struct AssetsSearch {
  std::filesystem::path found;                // empty when no place looked at holds the assets
  std::vector<std::filesystem::path> looked;  // every place looked at, in order
  bool fromVariable = false;                  // the one place looked at is the variable's
};

// Looks for the assets of the program at `program`, given the value of kAssetsVariable (null when
// unset). The places, in order: the folder the variable names, when it is set (and then only that
// one); else share/dazzle-day/assets beside the program's folder (an installed game:
// /usr/games/dazzle and /usr/bin/dazzle find /usr/share/dazzle-day/assets); else a folder named
// assets beside the program (a build folder, where the build links the checkout's assets). The
// first that holds the assets is `found`.
AssetsSearch FindAssets(const std::filesystem::path& program, const char* variable);

// The program's own file (from /proc/self/exe); empty when it cannot be told.
std::filesystem::path ProgramFile();

// What `folder` lacks of what the game needs to start (scenes/build.json, sprites/, audio/), as
// "it has no sprites/"; empty when nothing is missing.
std::string MissingAssets(const std::filesystem::path& folder);

// One line saying why the program cannot play from `chosen` (the folder --assets named, else the
// search's find, empty when there is none), naming where it looked; empty when it can.
std::string AssetsProblem(const std::filesystem::path& chosen, const AssetsSearch& search);

}  // namespace runner

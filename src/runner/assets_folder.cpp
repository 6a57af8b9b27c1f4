/*
 * Picks the assets folder by putting candidate places through one check, MissingAssets, whose
 * empty answer means the folder will do. FindAssets lists its places before testing them, so that
 * AssetsProblem can later name each one with what it lacks. The file checks take an error code, so
 * a place that cannot be examined fails the check instead of throwing.
 */
#include "runner/assets_folder.h"

#include <system_error>

namespace runner {
namespace fs = std::filesystem;

std::string MissingAssets(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return fs::exists(folder, ec) ? "it is not a folder" : "there is no such folder";
  if (!fs::is_regular_file(folder / "scenes" / "build.json", ec)) return "it has no scenes/build.json";
  for (const char* part : {"sprites", "audio"})
    if (!fs::is_directory(folder / part, ec)) return std::string("it has no ") + part + "/";
  return {};
}

AssetsSearch FindAssets(const fs::path& program, const char* variable) {
  AssetsSearch search;
  // A variable set to an empty string counts as unset.
  if (variable && *variable) {
    search.looked.push_back(variable);
    search.fromVariable = true;
  } else if (!program.empty()) {
    const fs::path folder = program.parent_path();
    search.looked.push_back((folder.parent_path() / "share" / "dazzle-day" / "assets").lexically_normal());
    search.looked.push_back(folder / "assets");
  }
  // The first place that passes wins; when none does, `found` stays empty.
  for (const fs::path& place : search.looked)
    if (MissingAssets(place).empty()) {
      search.found = place;
      break;
    }
  return search;
}

fs::path ProgramFile() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

std::string AssetsProblem(const fs::path& chosen, const AssetsSearch& search) {
  if (!chosen.empty()) {
    const std::string missing = MissingAssets(chosen);
    return missing.empty() ? std::string() : "cannot play from the assets folder " + chosen.string() + ": " + missing;
  }
  std::string places;
  // Each place is checked again for its reason, giving for instance "/opt/a/assets (it has no
  // audio/)".
  for (const fs::path& place : search.looked)
    places += (places.empty() ? "" : ", ") + place.string() +
              (search.fromVariable ? std::string(", named by ") + kAssetsVariable : "") + " (" + MissingAssets(place) +
              ")";
  if (places.empty()) places = "nowhere: the program's own folder is unknown";
  return "no assets folder found; looked in " + places + "; --assets names one";
}

}  // namespace runner

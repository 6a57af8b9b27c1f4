#pragma once
// Copies of the game's assets whose scene files a test may change, for playing the real program
// on damaged scenes; pictures and sounds are shared with the shipped ones.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/scoped_temp_folder.h"

namespace e2e {

// Every scene file of the game, as names under the scenes folder: the scenes of the build order,
// the shared templates, the screen files and the tables.
inline std::vector<std::string> SceneFiles(const std::filesystem::path& scenes) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(scenes))
    if (entry.is_regular_file() && entry.path().extension() == ".json" && entry.path().filename() != "build.json")
      names.push_back(entry.path().lexically_relative(scenes).generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

class AssetsCopy {
 public:
  AssetsCopy() {
    namespace fs = std::filesystem;
    fs::create_directories(scenes());
    for (const char* folder : {"sprites", "audio"}) fs::create_directory_symlink(shipped() / folder, assets() / folder);
    fs::copy_file(shipped() / "settings.json", assets() / "settings.json");
    fs::copy(shipped() / "scenes", scenes(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  static std::filesystem::path shipped() { return DAZZLE_ASSETS_DIR; }
  static nlohmann::json Shipped(const std::string& name) { return ReadJson(shipped() / "scenes" / name); }
  std::filesystem::path assets() const { return temp / "assets"; }
  std::filesystem::path scenes() const { return assets() / "scenes"; }
  void Write(const std::string& name, const nlohmann::json& tree) const {
    std::filesystem::create_directories((scenes() / name).parent_path());
    std::ofstream(scenes() / name) << tree.dump(1);
  }
  // Puts the shipped file back.
  void Restore(const std::string& name) const {
    std::filesystem::copy_file(shipped() / "scenes" / name, scenes() / name,
                               std::filesystem::copy_options::overwrite_existing);
  }

  engine::testing::ScopedTempFolder temp;
};

}  // namespace e2e

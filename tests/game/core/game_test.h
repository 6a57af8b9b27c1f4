#pragma once
// A fixture for game tests: the core classes registered, a settings store in a fresh folder,
// input installed, and scenes written as files so that they load by name.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_manager.h"
#include "game/core/core_classes.h"
#include "support/recorder.h"
#include "support/scoped_temp_folder.h"

namespace gametest {

// Installs a store on a file in `folder` and removes it after the world has gone, so that
// nothing written while the world shuts down reaches the player's own settings.
class ScopedSettings {
 public:
  explicit ScopedSettings(const std::filesystem::path& folder) : file_(folder / "prefs.json") {
    engine::SetSettingsStore(std::make_unique<engine::SettingsStore>(file_));
  }
  ~ScopedSettings() { engine::SetSettingsStore(nullptr); }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    enginetest::RegisterTestClasses();
    game::RegisterCoreClasses();
    enginetest::Calls().clear();
    engine::SceneManager::Reset();
    engine::Input::Install(world);
  }

  // Writes the scene as "<name>.json" and adds it to the build order.
  void AddScene(const std::string& name, const std::string& text) {
    std::ofstream(temp / (name + ".json")) << text;
    sceneNames.push_back(name);
    engine::SceneManager::SetBuildOrder(temp.path(), sceneNames);
  }
  // The scene as its first frames leave it: the screens built after it starts are there too.
  bool LoadScene(const std::string& name) {
    return engine::SceneManager::LoadSceneNow(name) && engine::SceneManager::BuildAllParts();
  }
  void Frame() { world.Step(1.0f / 60); }

  engine::testing::ScopedTempFolder temp;
  ScopedSettings settings{temp.path()};
  engine::World world;
  std::vector<std::string> sceneNames;
};

}  // namespace gametest

#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/log.h"
#include "support/recorder.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;

namespace {

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::RegisterTestClasses();
    Calls().clear();
    folder = std::filesystem::temp_directory_path() / ("scenes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Write("build.json", R"({"scenes": ["first", "second"]})");
    Write("first.json", R"({"objects": [{"name": "Keeper", "persistent": true, "components": [{"class": "Recorder"}]},
                                        {"name": "Title", "components": [{"class": "Recorder"}]}]})");
    Write("second.json", R"({"objects": [{"name": "Map", "components": [{"class": "Recorder", "other": "Keeper"}]}]})");
    Write("broken.json", R"({"objects": [{"name": "Oops", "components": [{"class": "Nope"}]}]})");
    SceneManager::Reset();
    ASSERT_TRUE(SceneManager::LoadBuildOrder(folder));
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

  World world;
  std::filesystem::path folder;
};

TEST_F(SceneManagerTest, LoadsByIndexAndNameKeepingSurvivors) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("first"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "first");
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);

  SceneManager::LoadScene(1);  // at the end of the frame
  EXPECT_NE(world.Find("Title"), nullptr);
  world.Step(1.0f / 60);
  EXPECT_EQ(world.Find("Title"), nullptr);
  ASSERT_NE(world.Find("Map"), nullptr);
  EXPECT_NE(world.Find("Keeper"), nullptr);
  // A reference from the new scene to an object that survived the load.
  EXPECT_EQ(world.Find("Map")->GetComponent<Recorder>()->other.get(), world.Find("Keeper"));
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_NE(std::find(Calls().begin(), Calls().end(), "Title:OnDestroy"), Calls().end());
}

TEST_F(SceneManagerTest, BadSceneKeepsTheCurrentOne) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("first"));
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadSceneNow("broken"));
  EXPECT_FALSE(SceneManager::LoadSceneNow("../first"));
  SceneManager::LoadScene(7);
  EXPECT_EQ(log.count(LogLevel::Error), 3);
  EXPECT_NE(world.Find("Title"), nullptr);
  EXPECT_EQ(world.Find("Oops"), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "first");
}

}  // namespace

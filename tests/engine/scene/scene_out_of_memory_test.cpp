// Scenes loaded while memory runs out: a large allocation that fails anywhere in reading, parsing
// or expanding a scene and the files it includes refuses that scene with one error line and leaves
// nothing half-made behind. This program counts and fails its own allocations, so it holds only
// these tests. Only large requests fail, as they do when memory runs short (a small one failing
// inside a destructor could not be reported by anything).
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <new>

#include "engine/platform/log.h"
#include "engine/scene/scene_expand.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "support/recorder.h"
#include "support/scoped_temp_folder.h"

namespace {
constexpr std::size_t kLarge = 1u << 20;
std::atomic<long> failAt{-1};  // the large allocation to fail, counted from Arm(); -1 when off
std::atomic<long> made{0};

void Arm(long at) {
  made = 0;
  failAt = at;
}
long Disarm() {
  failAt = -1;
  return made;
}
}  // namespace

// The replacements pair malloc with free throughout.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (size >= kLarge && failAt >= 0 && made++ == failAt) {
    failAt = -1;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

class SceneOutOfMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::RegisterTestClasses();
    enginetest::Calls().clear();
    const std::string big(1500000, 'x');  // large text in every file, and in what a template makes
    Write("templates.json",
          R"({"comment": ")" + big + R"(", "templates": {"Item": {"defaults": {"label": "item"}, "object": {
                                  "name": "{name}", "position": ["{x}", 0],
                                  "components": [{"class": "Recorder", "label": "{label}{number}"}]}}}})");
    Write("screens/words.json", R"({"comment": ")" + big + R"(", "objects": [
                                     {"name": "Words", "components": [{"class": "Recorder", "label": ")" +
                                    big + R"("}]}]})");
    Write(
        "tables/items.json",
        R"({"row": [{"name": "1", "x": 0, "path": "Screens/Grid/1"}, {"name": "2", "x": 1, "path": "Screens/Grid/2"}]})");
    Write("screens/grid.json", R"({"include": ["templates.json"], "objects": [{"name": "Grid", "children": [
                                     {"repeat": "tables/items.json#row", "use": "Item"}]}]})");
    Write("main.json", R"({"include": ["templates.json"], "objects": [
                            {"name": "Keeper", "persistent": true, "components": [{"class": "Recorder"}]},
                            {"name": "Screens", "children": [{"scene": "screens/grid.json"}, {"scene": "screens/words.json"}]},
                            {"name": "Menu", "components": [{"class": "Recorder", "other": "/Screens/Grid/2",
                              "items": {"table": "tables/items.json#row", "column": "path"}}]}]})");
    Write("first.json", R"({"objects": [{"name": "Title", "components": [{"class": "Recorder"}]}]})");
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((folder / name).parent_path());
    std::ofstream(folder / name) << text;
  }
  engine::testing::ScopedTempFolder folder;
  World world;
};

TEST_F(SceneOutOfMemoryTest, AnAllocationFailingAnywhereRefusesTheSceneWithOneLine) {
  const std::filesystem::path main = folder / "main.json";
  // Parsed afresh, as a process's first load does, and again with the files' trees kept from an
  // earlier load, as the next world's load of the same scene does.
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "the files' trees kept" : "every file parsed");
    ForgetParsedScenes();
    if (kept) {
      SceneLoadResult first = BuildSceneFile(main);
      ASSERT_TRUE(first.ok()) << first.error;
      DiscardScene(first);
    }
    Arm(LONG_MAX);
    SceneLoadResult whole = BuildSceneFile(main);
    const long allocations = Disarm();
    ASSERT_TRUE(whole.ok()) << whole.error;
    DiscardScene(whole);
    ASSERT_GT(allocations, 5);

    for (long at = 0; at < allocations; ++at) {
      SCOPED_TRACE("allocation " + std::to_string(at) + " of " + std::to_string(allocations));
      if (!kept) ForgetParsedScenes();
      enginetest::Calls().clear();
      Arm(at);
      SceneLoadResult r = BuildSceneFile(main);
      Disarm();
      EXPECT_NE(r.error.find("main.json: out of memory while loading the scene"), std::string::npos) << r.error;
      EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
      if (r.ok()) DiscardScene(r);
      EXPECT_TRUE(world.roots().empty());
      EXPECT_TRUE(enginetest::Calls().empty());
    }
  }
}

TEST_F(SceneOutOfMemoryTest, ALaterLoadThatRunsOutKeepsTheCurrentScene) {
  SceneManager::Reset();
  SceneManager::SetBuildOrder(folder.path(), {"first", "main"});
  ASSERT_TRUE(SceneManager::LoadSceneNow("first"));
  LogCapture log;
  for (long at : {0L, 1L, 2L, 3L}) {
    Arm(at);
    const bool loaded = SceneManager::LoadSceneNow("main");
    Disarm();
    EXPECT_FALSE(loaded) << "allocation " << at;
  }
  EXPECT_EQ(SceneManager::ActiveSceneName(), "first");
  EXPECT_NE(world.Find("Title"), nullptr);
  EXPECT_EQ(world.Find("Keeper"), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error), 4);
}

}  // namespace

/*
 * Writes small scene files into a temporary folder, loads them through SceneManager into a World
 * and checks the objects that result, the log lines and the calls Recorder components note in
 * Calls(). SceneManager is used through static calls, so the fixture resets it before a test and
 * clears its list of objects with later children afterwards. The first tests switch scenes at once
 * or at a frame's end. The later ones hold back the children of "Screens", add them with
 * BuildNextPart or BuildAllParts, and take a load in one piece as the yardstick.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "support/recorder.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;

namespace {

class SceneManagerTest : public ::testing::Test {
 protected:
  // The order matters: the test classes are registered before any scene names Recorder, and
  // build.json is on disk before LoadBuildOrder reads the folder.
  void SetUp() override {
    enginetest::RegisterTestClasses();
    Calls().clear();
    // The process id keeps test processes that run at the same time out of each other's files.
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
  void TearDown() override {
    // This setting is static and outlives the fixture; left in place, it would reach into
    // whichever test runs next in this process.
    SceneManager::SetChildrenBuiltLater({});
    std::filesystem::remove_all(folder);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk when Write
  // returns. Writing an existing name replaces that file, which later tests use to swap in a bad
  // screen.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

  World world;
  std::filesystem::path folder;
};

TEST_F(SceneManagerTest, LoadsByIndexAndNameKeepingSurvivors) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("first"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "first");
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);

  // The call leaves the current scene standing, so Title is still found on the next line; the
  // switch happens inside the following Step.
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
  // Captured from here on, so the count below covers just the three refusals: a scene with a class
  // that cannot be built, a name that leads out of the folder, and index 7 in a build order of
  // two.
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadSceneNow("broken"));
  EXPECT_FALSE(SceneManager::LoadSceneNow("../first"));
  SceneManager::LoadScene(7);
  EXPECT_EQ(log.count(LogLevel::Error), 3);
  EXPECT_NE(world.Find("Title"), nullptr);
  EXPECT_EQ(world.Find("Oops"), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "first");
}

// Screens built after the scene: a placed file, a repeat over rows of a template and a plain
// object, with references out of them to objects the scene built first.
class LaterPartsTest : public SceneManagerTest {
 protected:
  // The base set-up comes first because it creates the folder that Write needs and resets
  // SceneManager, after which the list of later children is set.
  void SetUp() override {
    SceneManagerTest::SetUp();
    Write("screen_a.json", R"({"objects": [{"name": "A", "active": false, "children": [{"name": "Inner"}]}]})");
    Write("screens.json", R"({
      "templates": {"Row": {"name": "{name}", "components": [{"class": "Recorder", "other": "/Keeper"}]}},
      "objects": [
        {"name": "Keeper", "components": [{"class": "Recorder"}]},
        {"name": "Screens", "children": [
          {"scene": "screen_a.json"},
          {"repeat": [{"name": "B"}, {"name": "C"}], "use": "Row"},
          {"name": "D", "active": false}]},
        {"name": "After", "components": [{"class": "Recorder", "other": "Screens"}]}]})");
    SceneManager::SetChildrenBuiltLater({"Screens"});
  }
  // The names come in sibling order, which the order checks rely on. The path must lead to an
  // existing object, since the result of Find is used without a check.
  std::vector<std::string> Children(const char* path) {
    std::vector<std::string> names;
    for (GameObject* child : world.Find(path)->transform().children()) names.push_back(child->name);
    return names;
  }
};

TEST_F(LaterPartsTest, EachPartArrivesInTheFilesOrderUnderItsObjectAsTheWholeLoadPutsIt) {
  // With the list empty the scene is built in one go, which gives the order that the piecewise
  // build must reproduce.
  SceneManager::SetChildrenBuiltLater({});
  ASSERT_TRUE(SceneManager::LoadSceneNow("screens"));
  const std::vector<std::string> whole = Children("Screens");
  ASSERT_EQ(whole, (std::vector<std::string>{"A", "B", "C", "D"}));

  SceneManager::SetChildrenBuiltLater({"Screens"});
  int arrived = 0;
  ASSERT_TRUE(SceneManager::LoadSceneNow("screens"));
  SceneManager::SetOnPartBuilt([&arrived] { ++arrived; });
  EXPECT_TRUE(Children("Screens").empty());
  EXPECT_EQ(world.Find("After")->GetComponent<Recorder>()->other.get(), world.Find("Screens"));
  // Parts are counted by entries of the children list, not by objects: the placed file, the repeat
  // and D make 3 parts, though they yield the four children A, B, C and D.
  EXPECT_EQ(SceneManager::PendingParts(), 3);
  // A path counts with or without its leading slash and at any depth below a pending child, but
  // the holder itself is already built and does not count.
  EXPECT_TRUE(SceneManager::InLaterParts("Screens/A"));
  EXPECT_TRUE(SceneManager::InLaterParts("/Screens/A/Inner"));
  EXPECT_FALSE(SceneManager::InLaterParts("Screens"));
  EXPECT_FALSE(SceneManager::InLaterParts("Keeper/A"));

  ASSERT_TRUE(SceneManager::BuildNextPart());
  EXPECT_EQ(Children("Screens"), std::vector<std::string>{"A"});
  EXPECT_NE(world.Find("Screens/A/Inner"), nullptr);
  // One entry may make several objects: the repeat's rows come together, their references
  // reaching the objects built at the load.
  ASSERT_TRUE(SceneManager::BuildNextPart());
  EXPECT_EQ(Children("Screens"), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(world.Find("Screens/C")->GetComponent<Recorder>()->other.get(), world.Find("Keeper"));
  // Attached under an active object: their creation steps ran.
  EXPECT_NE(std::find(Calls().begin(), Calls().end(), "C:Awake"), Calls().end());
  ASSERT_TRUE(SceneManager::BuildAllParts());
  EXPECT_EQ(Children("Screens"), whole);
  EXPECT_FALSE(world.Find("Screens/D")->activeSelf());
  // One call per part: the repeat brought both B and C but raised the count by one.
  EXPECT_EQ(arrived, 3);
  EXPECT_EQ(SceneManager::PendingParts(), 0);
  EXPECT_FALSE(SceneManager::InLaterParts("Screens/A"));
  EXPECT_TRUE(SceneManager::BuildNextPart());  // nothing left: nothing to do
}

TEST_F(LaterPartsTest, ABadPartGivesTheLineTheWholeLoadGaveAndNoPartAfterIt) {
  // The bad file stands first in the children of "Screens", so the very first BuildNextPart meets
  // it.
  Write("screen_a.json", R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})");
  SceneManager::SetChildrenBuiltLater({});
  std::string wholeLine;
  {
    // The inner scope ends this capture before the second one starts, so the two loads' lines stay
    // apart.
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadSceneNow("screens"));
    ASSERT_EQ(log.lines().size(), 1u);
    wholeLine = log.lines()[0].text;
  }
  SceneManager::SetChildrenBuiltLater({"Screens"});
  // The load itself succeeds here, because the bad entry is not built until its part's turn comes.
  ASSERT_TRUE(SceneManager::LoadSceneNow("screens"));
  LogCapture log;
  EXPECT_FALSE(SceneManager::BuildNextPart());
  ASSERT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_EQ(log.lines()[0].text, wholeLine);
  EXPECT_TRUE(SceneManager::PartFailed());
  // The failure drops the two parts still waiting as well. BuildAllParts then keeps returning
  // false without a second error line, unlike the case where all parts were built and a further
  // call returns true.
  EXPECT_EQ(SceneManager::PendingParts(), 0);
  EXPECT_FALSE(SceneManager::BuildAllParts());
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(Children("Screens").empty());
  // The next scene starts afresh.
  ASSERT_TRUE(SceneManager::LoadSceneNow("first"));
  EXPECT_FALSE(SceneManager::PartFailed());
}

// Children are held back just for a single object of the listed name that carries nothing but
// children. The shapes break this in turn: a position, a component, two objects of the same name,
// and a name that is not listed.
TEST_F(LaterPartsTest, AnObjectOfAnyOtherShapeIsBuiltWhole) {
  const char* const shapes[] = {
      R"({"name": "Screens", "position": [1, 0], "children": [{"name": "A"}]})",
      R"({"name": "Screens", "components": [{"class": "Recorder"}], "children": [{"name": "A"}]})",
      R"({"name": "Screens", "children": [{"name": "A"}]}, {"name": "Screens", "children": []})",
      R"({"name": "Elsewhere", "children": [{"name": "A"}]})",
  };
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    // The shape is pasted between the array's brackets, which is why the third one can hold two
    // objects separated by a comma.
    Write("shape.json", std::string(R"({"objects": [)") + shape + "]}");
    ASSERT_TRUE(SceneManager::LoadSceneNow("shape"));
    EXPECT_EQ(SceneManager::PendingParts(), 0);
    EXPECT_NE(world.Find(std::string(shape).find("Elsewhere") != std::string::npos ? "Elsewhere/A" : "Screens/A"),
              nullptr);
  }
}

}  // namespace

// `dazzle --expand-scene` prints a scene file as the game expands it before building its objects:
// for every scene file of the game the printed tree is the tree the game builds (names, switches,
// component classes, children, in order), a refused file gives its one error line, and the art
// tools' layout reader takes its objects from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/meta/assets.h"
#include "engine/object/class_info.h"
#include "engine/object/world.h"
#include "engine/physics/physics.h"
#include "engine/render/render_classes.h"
#include "engine/scene/scene_file.h"
#include "engine/tween/tweener.h"
#include "game/game_classes.h"
#include "run_program.h"
#include "scene_copies.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The scene files that hold objects: every file but the tables and the shared templates.
std::vector<std::string> SceneFilesWithObjects() {
  std::vector<std::string> out;
  // The tables/ test comes first, so those files are dropped by path alone; elsewhere a top-level
  // "objects" key decides.
  for (const std::string& file : e2e::SceneFiles(e2e::AssetsCopy::shipped() / "scenes"))
    if (!file.starts_with("tables/") && e2e::AssetsCopy::Shipped(file).contains("objects")) out.push_back(file);
  return out;
}

// A name that is not a string is compared by its JSON text, so a printed 7 matches an object named
// "7". A missing name makes at() throw, which fails the test.
std::string Name(const json& o) {
  return o.at("name").is_string() ? o.at("name").get<std::string>() : o.at("name").dump();
}

// The built object against its printed description, children and all.
void ExpectSame(const json& printed, engine::GameObject& built, const std::string& where) {
  // The path grows by one name at each level of the recursion, so a failure deep in the tree says
  // which object differs, starting from the scene file.
  const std::string path = where + "/" + built.name;
  EXPECT_EQ(Name(printed), built.name) << path;
  // An absent key stands for its default here and below: active is true, components and children
  // are empty.
  EXPECT_EQ(printed.value("active", true), built.activeSelf()) << path;
  std::vector<std::string> classes;
  for (const json& c : printed.value("components", json::array())) classes.push_back(c.at("class").get<std::string>());
  std::vector<std::string> builtClasses;
  for (const auto& c : built.components()) builtClasses.push_back(c->className());
  EXPECT_EQ(classes, builtClasses) << path;
  const json children = printed.value("children", json::array());
  const auto& builtChildren = built.transform().children();
  // This has to be an ASSERT, since the loop indexes both lists by the same i. It leaves only this
  // call: the callers go on with the remaining siblings.
  ASSERT_EQ(children.size(), builtChildren.size()) << path;
  for (std::size_t i = 0; i < children.size(); ++i) ExpectSame(children[i], *builtChildren[i], path);
}

class ExpandSceneTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Runs anew for each scene file, before the test body, so the classes are registered and the
  // asset root is set when BuildSceneFile runs. The root is the same folder the program gets
  // through --assets.
  ExpandSceneTest() {
    engine::RegisterRenderClasses();
    engine::RegisterPhysicsClasses();
    engine::RegisterTweenClasses();
    engine::RegisterAnimClasses();
    engine::RegisterAudioClasses();
    game::RegisterGameClasses();
    engine::Assets::SetRoot(e2e::AssetsCopy::shipped());
  }
  engine::testing::ScopedTempFolder temp;
  engine::World world;
};

TEST_P(ExpandSceneTest, PrintsTheTreeTheGameBuilds) {
  const fs::path scenes = e2e::AssetsCopy::shipped() / "scenes";
  const e2e::Outcome r =
      e2e::RunProgram({"--assets", e2e::AssetsCopy::shipped().string(), "--expand-scene", GetParam()}, temp.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The whole standard output has to be one JSON array of root objects; any other text there would
  // make the parse throw.
  const json printed = json::parse(r.out);
  engine::SceneLoadResult built = engine::BuildSceneFile(scenes / GetParam(), {}, scenes);
  ASSERT_TRUE(built.ok()) << built.error;
  ASSERT_EQ(printed.size(), built.roots.size());
  for (std::size_t i = 0; i < built.roots.size(); ++i) ExpectSame(printed[i], *built.roots[i], GetParam());
  // Comes after the comparison, which still reads the built objects.
  engine::DiscardScene(built);
}

// GoogleTest collects these values before it constructs any fixture, so SceneFilesWithObjects
// cannot rely on the setup in the constructor above.
INSTANTIATE_TEST_SUITE_P(SceneFiles, ExpandSceneTest, ::testing::ValuesIn(SceneFilesWithObjects()),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores: the five
                           // characters of ".json" are cut and slashes replaced, so
                           // "screens/level_map.json" becomes "screens_level_map".
                           std::string name = info.param.substr(0, info.param.size() - 5);
                           for (char& c : name)
                             if (c == '/') c = '_';
                           return name;
                         });

TEST(ExpandSceneRefusal, ARefusedFileGivesItsOneErrorLineAndExitCodeOne) {
  e2e::AssetsCopy copy;
  // The broken file is not the one asked for: the program is given main.json, and the error must
  // still name the file holding the bad repeat.
  copy.Write("screens/level_map.json", json::parse(R"({"objects": [{"repeat": "tables/none.json#x", "name": "n"}]})"));
  const e2e::Outcome r =
      e2e::RunProgram({"--assets", copy.assets().string(), "--expand-scene", "main.json"}, copy.temp.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find("screens/level_map.json: Screens: no file 'tables/none.json'"), std::string::npos) << r.err;
}

TEST(ExpandSceneLayout, TheArtToolsLayoutReaderTakesTheMapsButtonsFromTheProgram) {
  engine::testing::ScopedTempFolder temp;
  const fs::path tool = fs::path(DAZZLE_SOURCE_DIR) / "tools" / "art" / "scene_layout.py";
  // env hands the script the program's path in the DAZZLE variable and finds python3 on the PATH.
  const e2e::Outcome r = e2e::RunCommand({"/usr/bin/env", std::string("DAZZLE=") + DAZZLE_PROGRAM, "python3",
                                          tool.string(), "main.json", "Screens/LevelSelectionScene"},
                                         temp.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The space after the name makes it match to its end, so a longer name that merely begins with
  // "map/btn_photo" would not count.
  for (const char* button :
       {"map/btn_makeup", "map/btn_dressup", "map/btn_photo", "map/btn_shopping", "map/btn_checkout"})
    EXPECT_NE(r.out.find(std::string(button) + " "), std::string::npos) << button << "\n" << r.out;
}

}  // namespace

// Plays the real program on damaged copies of the game's scene files: keys taken out, values of
// the wrong kind, objects dropped or doubled. Whatever a scene holds, the game must not crash:
// it logs what is wrong and plays on with what it has, or refuses to start with an error.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "run_program.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every value in the tree, the root included, in document order.
void Collect(json& node, std::vector<json*>& out) {
  out.push_back(&node);
  if (node.is_object() || node.is_array())
    for (auto& child : node) Collect(child, out);
}

// Components in the tree: objects with a "class".
void CollectComponents(json& node, std::vector<json*>& out) {
  if (node.is_object() && node.contains("class")) out.push_back(&node);
  if (node.is_object() || node.is_array())
    for (auto& child : node) CollectComponents(child, out);
}

template <class T>
T Pick(T from, T to, std::mt19937& random) {
  return std::uniform_int_distribution<T>(from, to)(random);
}

// A field the scene sets on a component is left out, so the component keeps its default: an
// empty reference, an empty list, a zero. The loader accepts this; what is missing shows in play.
bool DropField(json& root, std::mt19937& random) {
  std::vector<json*> components;
  CollectComponents(root, components);
  if (components.empty()) return false;
  json& c = *components[Pick<std::size_t>(0, components.size() - 1, random)];
  if (c.size() < 2) return false;
  auto it = c.begin();
  do {
    it = c.begin();
    std::advance(it, Pick<std::size_t>(0, c.size() - 1, random));
  } while (it.key() == "class");
  c.erase(it);
  return true;
}

// Any change anywhere: a key missing, an entry dropped or doubled, a value of another kind.
// Much of it the loader turns away, and the scene must then not load at all.
void DamageAnywhere(json& root, std::mt19937& random) {
  std::vector<json*> nodes;
  Collect(root, nodes);
  json& node = *nodes[Pick<std::size_t>(1, nodes.size() - 1, random)];
  const json replacements[] = {
      nullptr, 0, -1, 1e12, "", "nonsense", "../../outside", json::array(), json::object(), true, json::array({1, 2})};
  switch (Pick(0, 3, random)) {
    case 0:
      if (node.is_object() && !node.empty()) {
        auto it = node.begin();
        std::advance(it, Pick<std::size_t>(0, node.size() - 1, random));
        node.erase(it);
        return;
      }
      [[fallthrough]];
    case 1:
      if (node.is_array() && !node.empty()) {
        node.erase(Pick<std::size_t>(0, node.size() - 1, random));
        return;
      }
      [[fallthrough]];
    case 2:
      if (node.is_array() && !node.empty()) {
        node.push_back(node[Pick<std::size_t>(0, node.size() - 1, random)]);
        return;
      }
      [[fallthrough]];
    default:
      node = replacements[Pick<std::size_t>(0, std::size(replacements) - 1, random)];
  }
}

void Damage(json& root, std::mt19937& random) {
  if (Pick(0, 2, random) > 0 && DropField(root, random)) return;
  DamageAnywhere(root, random);
}

// Through the consent question and the splash into the main scene, along the way a player
// takes (play, a girl, her name, the map's buttons, the pop-up), then taps all over the screen.
std::string PlayAlong() {
  std::string script = "wait 0.5\ntapxy 480 555\nwait 23\n";
  struct Tap {
    int x, y;
    const char* wait;
  };
  // Play; Emma and her name; make-up, the photo shoot and its pop-up's close; the girls again;
  // Olivia and her name; the checkout.
  const Tap path[] = {{640, 600, "3"}, {640, 350, "1"}, {640, 612, "2.5"}, {190, 470, "1"},   {640, 470, "1"},
                      {910, 175, "1"}, {55, 60, "1.5"}, {960, 350, "1"},   {960, 612, "2.5"}, {1090, 470, "1"}};
  for (const Tap& t : path)
    script += "tapxy " + std::to_string(t.x) + " " + std::to_string(t.y) + "\nwait " + t.wait + "\n";
  for (int y = 60; y < 720; y += 130)
    for (int x = 60; x < 1280; x += 150)
      script += "tapxy " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.2\n";
  script += "back\nwait 1\nback\nwait 1\nquit\n";
  return script;
}

TEST(DamagedScenesTest, TheGameNeverCrashesOnWhatAScenePutsBeforeIt) {
  engine::testing::ScopedTempFolder temp;
  const fs::path shipped = DAZZLE_ASSETS_DIR;
  const fs::path assets = temp / "assets";
  fs::create_directories(assets / "scenes");
  for (const char* folder : {"sprites", "audio"}) fs::create_directory_symlink(shipped / folder, assets / folder);
  fs::copy_file(shipped / "settings.json", assets / "settings.json");
  fs::copy_file(shipped / "scenes" / "build.json", assets / "scenes" / "build.json");
  // What the scenes place and use (screen files, shared templates, item tables) stays as shipped.
  for (const auto& entry : fs::directory_iterator(shipped / "scenes")) {
    const fs::path name = entry.path().filename();
    if (entry.is_directory())
      fs::create_directory_symlink(entry.path(), assets / "scenes" / name);
    else if (!fs::exists(assets / "scenes" / name))
      fs::copy_file(entry.path(), assets / "scenes" / name);
  }
  std::ofstream(temp / "play_along.txt") << PlayAlong();

  const std::vector<std::string> scenes = {"consent", "splash", "main"};
  std::mt19937 random(20261223);
  int pickedAGirl = 0;  // runs that got as far as the character selection
  for (const std::string& damaged : scenes) {
    for (int variant = 0; variant < (damaged == "main" ? 16 : 6); ++variant) {
      for (const std::string& scene : scenes) {
        std::ifstream in(shipped / "scenes" / (scene + ".json"));
        json tree = json::parse(in);
        if (scene == damaged)
          for (int changes = 1 + variant % 4; changes > 0; --changes) Damage(tree, random);
        std::ofstream(assets / "scenes" / (scene + ".json")) << tree.dump(1);
      }
      const fs::path data = temp / ("data-" + damaged + std::to_string(variant));
      const e2e::Outcome r =
          e2e::RunProgram({"--headless", "--assets", assets.string(), "--data-dir", data.string(), "--shots-dir",
                           (temp / "shots").string(), "--script", (temp / "play_along.txt").string()},
                          temp.path());
      SCOPED_TRACE(damaged + ".json, variant " + std::to_string(variant));
      // Played to the end, or refused to start with an error line; never killed, never a
      // sanitizer report.
      EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << "exit " << r.exitCode << "\n" << r.err.substr(0, 4000);
      EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err.substr(0, 4000);
      EXPECT_EQ(r.err.find("runtime error:"), std::string::npos) << r.err.substr(0, 4000);
      if (r.exitCode == 1) {
        EXPECT_NE(r.err.find("error: "), std::string::npos) << r.err.substr(0, 4000);
      }
      if (r.err.find("On Emma click") != std::string::npos) ++pickedAGirl;
      if (r.exitCode == 1) std::cerr << r.err.substr(0, 200) << "\n";
    }
  }
  // The walk through the game still finds its way where the damage allows.
  EXPECT_GE(pickedAGirl, 10);
}

}  // namespace

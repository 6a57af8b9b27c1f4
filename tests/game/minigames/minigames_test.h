#pragma once
// A fixture for the mini-game screens: everything the start-up and selection screens need, the
// dress-up and photo-shoot classes, a pool of real sprite names for lists that must be told apart,
// and a small dressed girl in the shape the dress-up hands on.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/dressup/dressup_classes.h"
#include "game/minigames/photoshoot/photoshoot_classes.h"
#include "game/screens/screens_test.h"

namespace gametest {

// Every sprite name of the shipped art, sorted, so that tests can fill lists with pictures that
// really load and are all different.
inline std::vector<std::string> SpritePool() {
  std::vector<std::string> names;
  const std::filesystem::path root = std::filesystem::path(DAZZLE_ASSETS_DIR) / "sprites";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".svg") continue;
    names.push_back(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// `count` names from the pool, starting at `first` (wrapping round a short pool).
inline std::vector<std::string> Sprites(std::size_t first, std::size_t count) {
  static const std::vector<std::string> pool = SpritePool();
  std::vector<std::string> out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(pool[(first + i) % pool.size()]);
  return out;
}

inline std::string JsonList(const std::vector<std::string>& names) {
  std::string out = "[";
  for (const auto& n : names) out += (out.size() > 1 ? ", \"" : "\"") + n + "\"";
  return out + "]";
}

// A part of the girl: a sprite renderer, the "character" tag, and the sparkle children given.
inline std::string GirlPart(const std::string& name, int order, const std::string& children = "",
                            const std::string& more = "") {
  return R"({"name": ")" + name + R"(", "tag": "character", "components": [
      {"class": "SpriteRenderer", "sprite": "ui/dot_white", "sortingOrder": )" +
         std::to_string(order) + "}" + more + "]" + (children.empty() ? "" : R"(, "children": [)" + children + "]") +
         "}";
}

inline std::string Sparkles(bool one, bool two) {
  std::string out;
  if (one) out += R"({"name": "particleOne", "active": false})";
  if (two) out += std::string(one ? ", " : "") + R"({"name": "particleTwo", "active": false})";
  return out;
}

// The girl the dress-up shows and copies: body with every part below it. `name` names the body.
inline std::string GirlJson(const std::string& name, bool active = true) {
  const std::string swing =
      R"(, {"class": "TweenRotation", "from": [0, 0, -3], "to": [0, 0, 3], "duration": 1.2, "style": "PingPong"})";
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "tag": "character", "scale": [1.3, 1.3, 1.3],
      "components": [{"class": "SpriteRenderer", "sprite": "ui/dot_white", "sortingOrder": 1}],
      "children": [)" +
         GirlPart("shadow", 0) + ", " + GirlPart("cheekShades", 2) + ", " + GirlPart("eyeShades", 3) + ", " +
         GirlPart("eyeFront", 4) + ", " + GirlPart("eyeLash", 5) + ", " + GirlPart("lips", 6) + ", " +
         GirlPart("shoe", 7, Sparkles(true, true)) + ", " + GirlPart("dress", 8, Sparkles(true, false)) + ", " +
         GirlPart("necklace", 9) + ", " + GirlPart("leftHand", 10, "", swing) + ", " +
         GirlPart("bag", 11, Sparkles(false, true)) + ", " + GirlPart("gift", 11, Sparkles(true, false)) + ", " +
         GirlPart("earing", 12) + ", " + GirlPart("hair", 13, Sparkles(true, false)) + ", " +
         R"({"name": "eyeBlink", "tag": "character", "active": false, "components": [
           {"class": "SpriteRenderer", "sprite": "ui/dot_white", "sortingOrder": 14}]},
         {"name": "rightSholder", "tag": "character", "components": [
           {"class": "SpriteRenderer", "sprite": "ui/dot_white", "sortingOrder": 10}],
          "children": [{"name": "rightHand", "components": [
            {"class": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 20},
            {"class": "Image", "sprite": "ui/dot_white", "size": [50, 50]})" +
         swing + R"(]}]}
      ]})";
}

class MiniGamesTest : public ScreensTest {
 protected:
  MiniGamesTest() {
    game::RegisterDressUpClasses();
    game::RegisterPhotoShootClasses();
  }

  static std::string SpriteName(const engine::GameObject& part) {
    const auto* renderer = part.GetComponent<engine::SpriteRenderer>();
    return renderer && renderer->sprite ? renderer->sprite->name : std::string();
  }
  static int Order(const engine::GameObject& part) { return part.GetComponent<engine::SpriteRenderer>()->sortingOrder; }
  // Runs frames until `seconds` of game time have passed since `from`.
  void RunFor(double from, double seconds) { RunUntil(from + seconds); }
  double Now() const { return engine::Clock().time; }
};

}  // namespace gametest

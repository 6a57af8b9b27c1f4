/*
 * Builds the JSON text of a make-up screen from one table of nine categories, loads it into a test
 * world and drives it by operation name. The string helpers return pieces of JSON, MakeUpScreen
 * joins them, and MakeUpTest::Open loads the result with four plain screens and pushes the make-up
 * screen on top. The tests read expected names and pictures from the same table, so one row ties
 * the scene text to the checks. Open has to run before the other helpers, because they look for
 * the shown make-up screen.
 */
#pragma once
// A small make-up screen for the timeline tests: every reference the screen needs, sprite lists
// of real pictures, nine grids of item buttons, the tools with their animators and tweens, among
// stand-ins for the screens around it. The dress-up and map stand-ins note what the settings
// file on disk holds when they start, so a test can tell whether the store was saved first.
#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/meta/class_builder.h"
#include "engine/meta/event.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/minigames/makeup/make_up_scene.h"
#include "game/minigames/makeup/makeup_classes.h"
#include "screens_test.h"

namespace gametest {

// A screen that reads the stored progress from the file on disk when it starts.
class DiskPeek : public game::BaseMenu {
 public:
  // Static, because screens are created from their class name and a test has no instance to hand
  // the path to.
  static inline std::filesystem::path file;
  static inline std::vector<std::pair<int, int>> seen;  // ("dressUp", "isMakeUpDone") on disk, per start
  void Start() override {
    // A new store is built from the file rather than asking engine::Settings(), whose values in
    // memory could look right with nothing saved.
    engine::SettingsStore onDisk(file);
    seen.emplace_back(onDisk.GetInt("dressUp"), onDisk.GetInt("isMakeUpDone"));
  }
};

// The operation and field names go into the JSON as they stand, so they must match the scene's
// registered names letter for letter, odd spellings included.
struct Category {
  const char* name;
  const char* button;  // the category button's operation
  const char* grid;    // the grid object and field
  const char* item;    // the item operation
  const char* list;    // the sprite list field
  const char* prefix;  // its pictures: makeup/<prefix>_<n>
  const char* table;   // its rows in the shipped make-up table
  const char* target;  // the object the item goes on
  // The manager's member that holds the choice, counted from 0; a test reads it as
  // (*manager).*(c.field).
  int game::GameManager::*field;
};

// The order matters: the tests' CategoryIndex values are positions in this array, and tickArray is
// filled in the same order.
inline const std::array<Category, 9> kCategories = {{
    {"EyeLens", "EyeBlinkClick", "eyeGrid", "GridEyeClick", "eyeSprite", "lens", "eye", "EyeFront",
     &game::GameManager::eye},
    {"CheekShade", "CheekShadeClick", "cheekShadeGrid", "GridSheekShadeClick", "cheekShadeSprite", "blush", "cheek",
     "CheekShade", &game::GameManager::cheekShades},
    {"EyeShade", "EyeShadesClick", "eyeShadeGrid", "GridEyeShadeClick", "eyeShareSprite", "shadow", "shade",
     "EyeShades", &game::GameManager::eyeShades},
    {"Lipstick", "LipstickClick", "lipStickGrid", "GridLipstickClick", "lipsSprite", "lips", "lips", "Lips",
     &game::GameManager::lipstick},
    {"Hair", "OnHairBrushPress", "hairGrid", "GridHairClick", "hairSprite", "hair", "hair", "Hair",
     &game::GameManager::hair},
    {"Necklace", "OnNecklacePress", "necklaceGrid", "GridNecklaceClick", "necklaceSprite", "necklace", "necklace",
     "Necklace", &game::GameManager::necklace},
    {"Gift", "OnGiftPress", "giftGrid", "GridGiftClick", "giftSprite", "gift", "gift", "Gift",
     &game::GameManager::gift},
    {"Earring", "OnEarningPress", "earingGrid", "GridEaringClick", "earingSprite", "earring", "earring", "Earing",
     &game::GameManager::earing},
    {"Lashes", "OnLashesPress", "lasheGrid", "GridLashesClick", "lasheSprite", "lashes", "lashes", "EyeLash",
     &game::GameManager::lashes},
}};

// How many items a category has: the rows of its table in the shipped make-up table.
inline int Items(const Category& c) {
  // Parsed once, at the first call, and kept for the rest of the run.
  static const nlohmann::json rows = nlohmann::json::parse(
      std::ifstream(std::filesystem::path(DAZZLE_ASSETS_DIR) / "scenes" / "tables" / "makeup.json"));
  // A table name that is missing from the file makes at() throw, so a wrong row can't pass as an
  // empty category.
  return static_cast<int>(rows.at(c.table).size());
}

// The argument an item button passes: its own object.
inline engine::Argument ItemArgument(engine::GameObject* item) {
  engine::Argument a;
  a.kind = engine::ArgKind::Object;
  a.object = item;
  return a;
}

inline std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Names count from 1 but list positions from 0: for prefix "makeup/lens_" and n = 3 the list ends
// with "makeup/lens_3" at position 2. With n = 0 the list is empty.
inline std::string SpriteList(const std::string& prefix, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += (i > 1 ? ", " : "") + Quoted(prefix + std::to_string(i));
  return "[" + out + "]";
}

// A girl's list; entries 1 and 5 of the second and third lists are pictures that must never show.
inline std::string GirlList(const std::string& g, bool first) {
  // Positions count from 0: iris 0, whites 1, skin 2, brows 3, lips 4, lashes 5, outfit 6, closed
  // eyes 7, hair 8. A scene that took whites or lashes from the second or third girl's own list
  // would show a dot and fail SetUpTest.
  const std::string behind = first ? "girls/eye_whites" : "ui/dot_pink";
  const std::string lashes = first ? "girls/lashes" : "ui/dot_blue";
  return "[" + Quoted("girls/" + g + "_iris") + ", " + Quoted(behind) + ", " + Quoted("girls/" + g + "_skin") + ", " +
         Quoted("girls/" + g + "_brows") + ", " + Quoted("girls/" + g + "_lips") + ", " + Quoted(lashes) + ", " +
         Quoted("girls/" + g + "_outfit") + ", " + Quoted("girls/" + g + "_eyes_closed") + ", " +
         Quoted("girls/" + g + "_hair") + "]";
}

// The optional pieces are pasted in unchanged and follow different comma rules: "more" comes after
// the SpriteRenderer entry and must start with a comma, as kAlpha does, while "children" opens its
// own list and must not, as with kParticles.
inline std::string Layer(const std::string& name, const std::string& sprite, const std::string& more = "",
                         const std::string& children = "") {
  return R"({"name": ")" + name + R"(", "components": [{"class": "SpriteRenderer", "sprite": ")" + sprite + R"("})" +
         more + R"(], "children": [)" + children + "]}";
}
// The object starts inactive, so a test that finds it on knows the scene switched it on.
inline std::string Off(const std::string& name, const std::string& components = "") {
  return R"({"name": ")" + name + R"(", "active": false, "components": [)" + components + "]}";
}
inline const std::string kParticles = Off("particleOne") + ", " + Off("particleTwo");
// Disabled at first, so the layer keeps its alpha until the scene starts the half-second fade.
inline const std::string kAlpha = R"(, {"class": "TweenAlpha", "enabled": false, "from": 0, "to": 1, "duration": 0.5})";
inline std::string Tool(const std::string& name) {
  // The clip starts and ends at the origin and swings out to x = 0.3 between, so the tool's x
  // position tells work from rest.
  return Off(name, R"({"class": "SpriteRenderer"}, {"class": "Animator", "enabled": false, "clips": [
      {"name": "work", "loop": true, "keys": [{"t": 0, "position": [0, 0]}, {"t": 0.5, "position": [0.3, 0.1]},
                                            {"t": 1, "position": [0, 0]}]}]})");
}

// Lays the buttons out in three columns; the integer division gives the row. Item 5 has column 4 %
// 3 = 1 and row 4 / 3 = 1, hence x = 0 and y = 0.9.
inline std::string Grid(const Category& c, int index) {
  std::string items;
  for (int i = 1; i <= Items(c); ++i)
    items += std::string(i > 1 ? ", " : "") + R"({"name": ")" + std::to_string(i) + R"(", "position": [)" +
             std::to_string(-1.2 + 1.2 * ((i - 1) % 3)) + ", " + std::to_string(2 - 1.1 * ((i - 1) / 3)) +
             R"(], "components": [{"class": "BoxCollider2D"},
        {"class": "Button", "onClick": [{"target": "../..", "op": ")" +
             c.item + R"("}]}]})";
  (void)index;
  // The grid waits at x = 12 and slides to x = 4 once its tween is started. An item's target ../..
  // climbs past the grid to the MakeUp object, which holds the scene component.
  return R"({"name": ")" + std::string(c.name) + R"(Grid", "position": [12, 0], "components": [
      {"class": "TweenPosition", "enabled": false, "from": [12, 0], "to": [4, 0], "duration": 0.3}],
      "children": [)" +
         items + "]}";
}

// Collects four strings in one pass over the categories and sets them into a fixed frame.
// References such as ./Girl/Body are paths from the MakeUp object, so moving or renaming an object
// means changing its path too.
inline std::string MakeUpScreen() {
  std::string fields, grids, ticks, categoryButtons;
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    const Category& c = kCategories[i];
    // fields and grids put a comma before each entry, as they are appended after others; ticks and
    // categoryButtons open their own lists and skip the first comma.
    fields += std::string(", \"") + c.grid + "\": \"./" + c.name + "Grid\", \"" + c.list +
              "\": " + SpriteList(std::string("makeup/") + c.prefix + "_", Items(c));
    grids += ", " + Grid(c, static_cast<int>(i));
    ticks += std::string(i ? ", " : "") + "\"./Ticks/" + c.name + "\"";
    categoryButtons += std::string(i ? ", " : "") + R"({"name": ")" + c.name + R"(", "position": [-5, )" +
                       std::to_string(3 - 0.7 * static_cast<double>(i)) +
                       R"(], "components": [{"class": "BoxCollider2D", "size": [0.6, 0.6]},
          {"class": "Button", "onClick": [{"target": "../..", "op": ")" +
                       c.button + R"("}]}]})";
  }
  std::string tickObjects;
  for (std::size_t i = 0; i < kCategories.size(); ++i)
    tickObjects += std::string(i ? ", " : "") + Off(kCategories[i].name);
  // Some start values matter to the tests. The layers show ui/star, so one that set-up left alone
  // can be recognised. The lipstick tool has scale 0, and the end of its 1.2 s movement calls
  // OnLipstickToolComplete, which begins the second half of that sequence. The dialog waits at y =
  // -8 for its 0.4 s slide.
  return R"({"name": "MakeUp", "components": [{"class": "MakeUpScene", "state": "MakeUpScene",
      "backDialog": "./Dialog", "BG": "./Dim", "character": "./Girl/Body", "cloth": "./Girl/Cloth",
      "eyeBehind": "./Girl/EyeBehind", "eyeFront": "./Girl/EyeFront", "eyeBrows": "./Girl/EyeBrows",
      "eyeLash": "./Girl/EyeLash", "lips": "./Girl/Lips", "eyeBlink": "./Girl/EyeBlink", "hair": "./Girl/Hair",
      "eyeShades": "./Girl/EyeShades", "cheekShade": "./Girl/CheekShade", "lipstickTool": "./Girl/LipstickTool",
      "necklace": "./Girl/Necklace", "gift": "./Girl/Gift", "earing": "./Girl/Earing",
      "characterOne": )" +
         GirlList("sophia", true) + R"(, "characterTwo": )" + GirlList("emma", false) + R"(, "characterThree": )" +
         GirlList("olivia", false) + R"(, "lipstickToolSprite": )" + SpriteList("makeup/lipstick_", 6) + fields + R"(,
      "tickArray": [)" +
         ticks +
         R"(], "nextScene": "./Next", "buttonDressUp": "./DressUp"}],
    "children": [
      {"name": "Girl", "children": [)" +
         Layer("Body", "ui/star") + ", " + Layer("Cloth", "ui/star") + ", " + Layer("EyeBehind", "ui/star") + ", " +
         Layer("EyeFront", "ui/star", "", kParticles) + ", " + Layer("EyeBrows", "ui/star") + ", " +
         Layer("EyeLash", "ui/star", kAlpha, Tool("toolEyeLash") + ", " + kParticles) + ", " +
         Layer("Lips", "ui/star", kAlpha, Off("particleOne")) + ", " +
         R"({"name": "EyeBlink", "active": false, "components": [{"class": "SpriteRenderer", "sprite": "ui/star"}]}, )" +
         Layer("Hair", "ui/star", "", Off("particleOne")) + ", " +
         Layer("EyeShades", "ui/star", kAlpha, Tool("toolShade") + ", " + kParticles) + ", " +
         Layer("CheekShade", "ui/star", "", Off("toolOne") + ", " + Off("toolTwo") + ", " + kParticles) + ", " +
         Layer("Necklace", "ui/star", "", Off("particleOne")) + ", " +
         Layer("Gift", "ui/star", "", Off("particleOne")) + ", " + Layer("Earing", "ui/star", "", kParticles) + ", " +
         R"({"name": "LipstickTool", "scale": [0, 0, 1], "components": [{"class": "SpriteRenderer"},
           {"class": "TweenScale", "enabled": false, "from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.3},
           {"class": "TweenPosition", "enabled": false, "from": [-0.3, 1], "to": [0.3, 1], "duration": 1.2,
            "onFinished": [{"target": "../..", "op": "OnLipstickToolComplete"}]}]}
      ]},
      {"name": "Categories", "children": [)" +
         categoryButtons + R"(]},
      {"name": "Ticks", "children": [)" +
         tickObjects + R"(]})" + grids + R"(,
      {"name": "Next", "active": false, "position": [-3, -3], "components": [{"class": "BoxCollider2D"},
        {"class": "Button", "onClick": [{"target": "..", "op": "OnNextButtonPress"}]}]},
      {"name": "DressUp", "active": false, "position": [-1.5, -3], "components": [{"class": "BoxCollider2D"},
        {"class": "Button", "onClick": [{"target": "..", "op": "OnDressUpButtonPress"}]}]},
      {"name": "Dim", "active": false},
      {"name": "Dialog", "active": false, "position": [0, -8], "components": [
        {"class": "TweenPosition", "enabled": false, "from": [0, -8], "to": [0, 0], "duration": 0.4}]}
    ]})";
}

class MakeUpTest : public ScreensTest {
 protected:
  MakeUpTest() {
    game::RegisterMakeUpClasses();
    engine::Class<DiskPeek>("DiskPeek").base<game::BaseMenu>();
    // The static members outlive a test, so the path is set to this test's settings file and
    // earlier notes are dropped.
    DiskPeek::file = settings.file();
    DiskPeek::seen.clear();
  }

  // The map, then the make-up screen over it, with the girl picked.
  void Open(int girl = 1) {
    const std::string screens = R"({"name": "Title", "components": [{"class": "BaseMenu", "state": "StartGameScene"}]},
      {"name": "Select", "components": [{"class": "BaseMenu", "state": "CharacterSelectionScene"}]},
      {"name": "Map", "components": [{"class": "DiskPeek", "state": "LevelSelectionScene"}]},
      {"name": "Dress", "components": [{"class": "DiskPeek", "state": "DressUpScene"}]}, )" +
                                MakeUpScreen();
    LoadMain(screens, {"Screens/Title", "Screens/Select", "Screens/Map", "Screens/Dress", "Screens/MakeUp"});
    auto menus = game::MenuManager::Instance();
    menus->PushMenu(game::GameState::CharacterSelectionScene);
    menus->PushMenu(game::GameState::LevelSelectionScene);
    // Set before the make-up screen is pushed, because its set-up chooses the layers by this
    // number; 0 stands for no girl.
    game::GameManager::Instance()->SelectedCharacter = girl;
    Frame();
    // The map is a DiskPeek too, and its own start must not count among the screens a test opens
    // later.
    DiskPeek::seen.clear();
    menus->PushMenu(game::GameState::MakeUpScene);
    Frame();  // the screen's set-up runs in this frame
    opened = engine::Clock().time;
  }

  // Asked for at each call and not stored, since a test may push another make-up screen.
  game::MakeUpScene* Screen() { return Shown<game::MakeUpScene>(game::GameState::MakeUpScene); }
  engine::GameObject& Obj(const std::string& path) { return In(Screen(), path); }
  engine::GameObject& Girl(const std::string& layer) { return Obj("Girl/" + layer); }
  bool On(const std::string& path) { return Obj(path).activeInHierarchy(); }
  std::string SpriteOf(const std::string& path) {
    // A renderer without a sprite gives "none", so a comparison fails with a readable name instead
    // of reading through null.
    const auto& sprite = Obj(path).GetComponent<engine::SpriteRenderer>()->sprite;
    return sprite ? sprite->name : "none";
  }
  engine::Animator& AnimatorAt(const std::string& path) { return *Obj(path).GetComponent<engine::Animator>(); }

  // Calls an item operation as its button would, with the item of that name in the grid.
  void Pick(const Category& c, const std::string& name) {
    // Skips collider and input and runs no frame, so what a test sees right after a pick was done
    // by the operation itself, not by a timer.
    engine::GameObject& item = Obj(std::string(c.name) + "Grid/" + name);
    engine::CallOperation(*Screen(), c.item, ItemArgument(&item));
  }
  // category counts from 0 and item from 1: Pick(4, 7) picks the hair button named "7", which
  // stores 6.
  void Pick(int category, int item) { Pick(kCategories[category], std::to_string(item)); }
  void Call(const char* operation) { engine::CallOperation(*Screen(), operation, {}); }
  // Runs until `seconds` after the given moment.
  void RunTo(double from, double seconds) { RunUntil(from + seconds); }
  double Now() const { return engine::Clock().time; }

  double opened = 0;
};

}  // namespace gametest

/*
 * Generates the JSON text of a small scene and wraps it in a test fixture that loads it, shows
 * screens and feeds input. The number of items per shelf comes from the shipped table, while
 * pictures, positions and timings are set here, so tests can work out which picture or moment to
 * expect. The same shelf and item numbers run through the picture helpers, the object names in the
 * scene and the tap helpers. A test calls Open() first, then Show() for a screen, and after that
 * uses Shop() or Till() and the taps. Object names, paths and tween durations in the text are
 * relied on by the tests and must change together with them.
 */
#pragma once
// A fixture for the store and the checkout: a main scene with the managers, a stand-in for the
// level map, and small versions of the two screens built here (every piece each screen expects,
// laid out so that taps and trigger contacts really happen).
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/physics/pointer_events.h"
#include "engine/platform/log.h"
#include "game/core/game_manager.h"
#include "game/minigames/shopping/cash_counter.h"
#include "game/minigames/shopping/shoping_area.h"
#include "game/minigames/shopping/shopping_classes.h"
#include "screens_test.h"

namespace shoptest {

struct ShelfInfo {
  const char* name;     // object name of the shelf
  const char* field;    // the screens' picture list
  const char* handler;  // the store's tap handler
  const char* table;    // its rows in the shipped item table
};
// The position in this array is the shelf number used throughout: list slots 2s and 2s+1 belong to
// entry s. Reordering the entries would pair slots with the wrong shelves.
inline constexpr std::array<ShelfInfo, 5> kShelves = {{
    {"Shoes", "shoeGrid", "OnShoeClick", "shoes"},
    {"MakeUp", "makeUpGrid", "OnMakeUpClick", "makeup"},
    {"Dresses", "dressGrid", "OnDressButtonClick", "dresses"},
    {"Bags", "bagGrid", "OnBagButtonClick", "bags"},
    {"Gifts", "giftGrid", "OnGiftButtonClick", "gifts"},
}};

inline std::filesystem::path ShopTable() {
  return std::filesystem::path(DAZZLE_ASSETS_DIR) / "scenes" / "tables" / "shopping.json";
}
// The shipped item table as it stands.
inline const nlohmann::json& ShopRows() {
  // Parsed once, at the first call, and shared afterwards. A missing or malformed file makes parse
  // throw, so the test fails there and not later with empty shelves.
  static const nlohmann::json rows = nlohmann::json::parse(std::ifstream(ShopTable()));
  return rows;
}
// How many items shelf s holds: the rows of its table.
inline int Choices(std::size_t s) { return static_cast<int>(ShopRows().at(kShelves.at(s).table).size()); }
// Lets callers pass plain int loop counters; a negative number turns into a huge index, which at()
// rejects.
inline int Choices(int s) { return Choices(static_cast<std::size_t>(s)); }

// Twenty different pictures for the twenty shelf items, and five more for the monitor.
inline const std::vector<std::string>& Pictures() {
  // The order matters: shelf items take names by running number from the front, and the monitor
  // takes them five places further on.
  static const std::vector<std::string> names = {
      "ui/btn_play",  "ui/btn_yes",        "ui/btn_no",           "ui/btn_yes_round", "ui/btn_no_round",
      "ui/btn_next",  "ui/btn_back",       "ui/btn_close",        "ui/btn_privacy",   "ui/btn_rate",
      "ui/btn_home",  "ui/btn_music_on",   "ui/btn_music_off",    "ui/btn_character", "ui/btn_camera",
      "ui/btn_share", "ui/btn_round_pink", "ui/btn_round_purple", "ui/plaque_wide",   "ui/plaque_wide_pink",
      "ui/dot_pink",  "ui/dot_yellow",     "ui/dot_blue",         "ui/dot_mint",      "ui/dot_purple"};
  return names;
}
// The running number of a shelf's first item, found by adding up the sizes of the shelves before
// it. Shelf 0 gives 0; if shelves 0 and 1 held 4 and 5 items, shelf 2 would start at 9.
inline int FirstOfShelf(int s) {
  int first = 0;
  for (int i = 0; i < s; ++i) first += Choices(i);
  return first;
}
// The picture of item k of shelf s on the shelves (and on the belt).
inline std::string ShelfPicture(int s, int k) {
  // The modulo keeps the index valid if the table grows beyond the name list, but pictures would
  // then repeat and a picture would no longer identify one item.
  return Pictures()[static_cast<std::size_t>(FirstOfShelf(s) + k) % Pictures().size()];
}
// The till monitor's picture of it: another one, so that the two lists are told apart.
inline std::string MonitorPicture(int s, int k) {
  // Running number 0 gets name 5 here and name 0 on the shelf; number 19 gets name 24, the last
  // one, so twenty items fit without wrapping round.
  return Pictures()[static_cast<std::size_t>(FirstOfShelf(s) + k + 5) % Pictures().size()];
}

// Turns names into JSON array text, so a and b become ["a", "b"] and an empty list becomes [].
// Nothing is escaped, so names must not contain quotes or backslashes.
inline std::string Quoted(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += (out.empty() ? "\"" : ", \"") + i + "\"";
  return "[" + out + "]";
}
// Item k's picture stands at index k, which lets an item number from the shopping list serve
// directly as an index into the screen's picture list.
inline std::string ShelfList(int s, bool monitor = false) {
  std::vector<std::string> names;
  for (int k = 0; k < Choices(s); ++k) names.push_back(monitor ? MonitorPicture(s, k) : ShelfPicture(s, k));
  return Quoted(names);
}

// The store: five shelves of items in rows, the ten list slots, the end effect and buttons, the
// leave dialog.
inline std::string ShopScreen() {
  std::string fields, shelves, slots, list;
  for (std::size_t s = 0; s < kShelves.size(); ++s) {
    const ShelfInfo& shelf = kShelves[s];
    fields += std::string(", \"") + shelf.field + "\": " + ShelfList(static_cast<int>(s));
    std::string items;
    for (int k = 0; k < Choices(s); ++k) {
      // The object is named by its bare item number, which ShelfItem() uses as the last part of
      // its path. Items stand 1.3 apart with colliders 1 wide, leaving a gap of 0.3, so a tap on
      // one centre cannot hit its neighbour.
      items += std::string(items.empty() ? "" : ", ") + R"({"name": ")" + std::to_string(k) + R"(", "position": [)" +
               std::to_string(-5.0 + 1.3 * k) + R"(, 0], "components": [
          {"class": "SpriteRenderer", "sprite": ")" +
               ShelfPicture(static_cast<int>(s), k) + R"("},
          {"class": "BoxCollider2D", "size": [1, 1]},
          {"class": "Button", "onClick": [{"target": "Screens/Shop", "op": ")" +
               shelf.handler + R"("}]},
          {"class": "TweenScale", "enabled": false, "from": [1, 1, 1], "to": [1.2, 1.2, 1], "duration": 0.2}],
         "children": [{"name": "particleOne", "active": false}]})";
    }
    // Rows run from y 2.5 down to -2.3 in steps of 1.2, again more than the collider height of 1.
    shelves += std::string(shelves.empty() ? "" : ", ") + R"({"name": ")" + shelf.name + R"(", "position": [0, )" +
               std::to_string(2.5 - 1.2 * static_cast<double>(s)) + R"(], "children": [)" + items + "]}";
  }
  for (int i = 0; i < 10; ++i) {
    // The screen gets its slots as full paths in slot order, and the objects are built in the same
    // loop so that names and paths agree.
    list += std::string(list.empty() ? "" : ", ") + "\"Screens/Shop/Grid/List/Slot" + std::to_string(i) + "\"";
    // Two columns and five rows, one row per shelf: slot 7 lands at x 5.5, y -0.5, since 7 / 2 is
    // 3 in whole numbers. The pictures take no raycasts, and each tick starts at scale 0, hidden
    // until its tween runs.
    slots += std::string(slots.empty() ? "" : ", ") + R"({"name": "Slot)" + std::to_string(i) + R"(", "position": [)" +
             std::to_string(4.5 + (i % 2)) + ", " + std::to_string(2.5 - (i / 2)) + R"(], "components": [
        {"class": "Canvas", "renderMode": "WorldSpace"}, {"class": "Image", "size": [80, 80], "raycastTarget": false}],
       "children": [{"name": "tick", "scale": [0, 0, 1], "components": [
         {"class": "TweenScale", "enabled": false, "from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.3}]}]})";
  }
  // Paths starting with ./ point to children of the shop, and the buttons reach it with .. as
  // their parent. The end effect, both buttons, the dim layer and the dialog start inactive, so a
  // test that finds one active knows the screen switched it on.
  return R"({"name": "Shop", "components": [{"class": "ShopingArea", "state": "ShopingArea", "backDialog": "./Dialog",
       "BG": "./Dim", "gameEndParticle": "./End", "grid": "./Grid", "nextScene": "./Next",
       "buttonCashCounter": "./ToCash", "itemInGrid": [)" +
         list + "]" + fields + R"(}],
     "children": [
       {"name": "Grid", "children": [)" +
         shelves + R"(, {"name": "List", "children": [)" + slots + R"(]}]},
       {"name": "End", "active": false},
       {"name": "Next", "active": false, "position": [-2, -3], "components": [
         {"class": "BoxCollider2D"}, {"class": "Button", "onClick": [{"target": "..", "op": "OnNextButtonPress"}]}]},
       {"name": "ToCash", "active": false, "position": [2, -3], "components": [
         {"class": "BoxCollider2D"}, {"class": "Button", "onClick": [{"target": "..", "op": "OnButtonCashCounterPress"}]}]},
       {"name": "Dim", "active": false},
       {"name": "Dialog", "active": false, "position": [0, -8], "components": [
         {"class": "TweenPosition", "enabled": false, "from": [0, -8], "to": [0, 0], "duration": 0.4}]}
     ]})";
}

// The checkout: the item rides from x -6 to 0 in 1 s into the reach of the laser, a trigger
// that grows down from y 0 over 0.1 s when pressed; it is bagged at (3, -2).
inline std::string CashScreen() {
  std::string fields;
  for (std::size_t s = 0; s < kShelves.size(); ++s) {
    // Cuts the four letters of Grid off the field name to form the monitor's field: shoeGrid gives
    // shoe and then shoeMonitor. A field in kShelves that did not end in Grid would yield a wrong
    // name here.
    const std::string base = std::string(kShelves[s].field).substr(0, std::string(kShelves[s].field).size() - 4);
    fields += std::string(", \"") + kShelves[s].field + "\": " + ShelfList(static_cast<int>(s)) + ", \"" + base +
              "Monitor\": " + ShelfList(static_cast<int>(s), true);
  }
  // Ten different prices, $1.00 to $10.00, so the text on show tells which entry was used.
  std::string costs;
  for (int i = 0; i < 10; ++i)
    costs += std::string(costs.empty() ? "" : ", ") + "\"$" + std::to_string(i + 1) + ".00\"";
  // ui/star does not occur in Pictures(), so a preset picture cannot be mistaken for an item's.
  const std::string ten = R"(["ui/star", "ui/star", "ui/star", "ui/star", "ui/star", "ui/star", "ui/star", "ui/star",
      "ui/star", "ui/star"])";
  // The distances make the contacts work. At full scale the laser covers x -0.5 to 0.5 and y 0 to
  // -2; the waiting item covers y -0.5 to -1.5, so the beam meets it once its scale passes 0.25.
  // At scale 0 it has no height and touches nothing. At (3, -2) the bagged item starts at x 2.5,
  // clear of the beam. Moving or resizing either one means working these numbers out again.
  return R"({"name": "Cash", "components": [{"class": "CashCounter", "state": "cashCounter", "backDialog": "./Dialog",
       "BG": "./Dim", "item": "./Item", "monitor": "./Monitor", "laser": "./Scanner/Laser", "scanner": "./Scanner",
       "creditCard": "./Card", "cardSprite": "ui/heart", "cash": "./Price", "paid": "./Paid", "nextScene": "./Next",
       "handPointer": "./Hand", "itemPreset": )" +
         ten + R"(, "monitorPreset": )" + ten + fields + R"(}],
     "children": [
       {"name": "Item", "position": [-6, -1], "components": [
         {"class": "Canvas", "renderMode": "WorldSpace"}, {"class": "Image", "raycastTarget": false},
         {"class": "BoxCollider2D", "size": [1, 1]},
         {"class": "TweenPosition", "enabled": false, "from": [-6, -1], "to": [0, -1], "duration": 1},
         {"class": "Animator", "enabled": false, "clips": [{"name": "bag", "keys": [
           {"t": 0, "position": [0, -1]}, {"t": 0.5, "position": [3, -2]}]}]}]},
       {"name": "Monitor", "active": false, "components": [
         {"class": "Canvas", "renderMode": "WorldSpace"}, {"class": "Image", "raycastTarget": false}]},
       {"name": "Price", "active": false, "components": [{"class": "Canvas", "renderMode": "WorldSpace"},
         {"class": "Text", "text": ""}]},
       {"name": "Scanner", "children": [
         {"name": "Laser", "scale": [1, 0, 1], "components": [
           {"class": "BoxCollider2D", "isTrigger": true, "size": [1, 2], "offset": [0, -1]},
           {"class": "TweenScale", "enabled": false, "from": [1, 0, 1], "to": [1, 1, 1], "duration": 0.1},
           {"class": "CashCounterHit", "bagParticle": "../../BagSparkle", "bagBack": "../../BagBack",
            "backUp": "../../BagFront", "roller": "../../Roller", "cashCounterScript": "Screens/Cash",
            "itemOnMonitor": "../../Monitor", "cash": "../../Price", "cashCost": [)" +
         costs + R"(]}]}]},
       {"name": "Roller", "components": [
         {"class": "TweenPosition", "enabled": false, "from": [0, 0], "to": [0, 0.1], "duration": 0.1}]},
       {"name": "BagSparkle", "active": false}, {"name": "BagBack", "active": false},
       {"name": "BagFront", "active": false},
       {"name": "LaserButton", "position": [4, -3], "components": [{"class": "BoxCollider2D"},
         {"class": "Zorvane_EventTrigger", "OnPress": [{"target": "Screens/Cash", "op": "LaserPress"}],
          "OnRelease": [{"target": "Screens/Cash", "op": "LaserRelease"}]}]},
       {"name": "Hand", "components": [
         {"class": "TweenPosition", "enabled": false, "from": [4, -2], "to": [4, -2.3], "duration": 0.5,
          "style": "PingPong"}]},
       {"name": "Card", "active": false, "position": [8, 0], "components": [
         {"class": "SpriteRenderer", "sprite": "ui/star"},
         {"class": "BoxCollider2D", "enabled": false, "size": [2, 1.2]},
         {"class": "Button", "onClick": [{"target": "..", "op": "OnCreditCardButtonPress"}]},
         {"class": "Animator", "enabled": false, "clips": [{"name": "swipe", "keys": [
           {"t": 0, "position": [0, 0]}, {"t": 1, "position": [2, -1]}]}]},
         {"class": "TweenPosition", "enabled": false, "from": [8, 0], "to": [0, 0], "duration": 0.5,
          "onFinished": [{"target": "..", "op": "HighLightCreditCard"}]},
         {"class": "TweenScale", "enabled": false, "from": [0.5, 0.5, 1], "to": [1, 1, 1], "duration": 0.5},
         {"class": "TweenScale", "enabled": false, "from": [1, 1, 1], "to": [1.1, 1.1, 1], "duration": 0.3,
          "style": "PingPong"},
         {"class": "TweenScale", "enabled": false, "from": [1, 1, 1], "to": [0.8, 0.8, 1], "duration": 0.3}]},
       {"name": "Paid", "active": false},
       {"name": "Next", "active": false, "position": [5, -3], "components": [
         {"class": "BoxCollider2D"}, {"class": "Button", "onClick": [{"target": "..", "op": "OnNextButtonPress"}]}]},
       {"name": "Dim", "active": false},
       {"name": "Dialog", "active": false, "position": [0, -8], "components": [
         {"class": "TweenPosition", "enabled": false, "from": [0, -8], "to": [0, 0], "duration": 0.4}]}
     ]})";
}

// Adds the scene, navigation and input helpers that the store and checkout tests share on top of
// the general screen fixture.
class ShoppingTest : public gametest::ScreensTest {
 protected:
  // The scene text names its components by class, so the classes are registered in the
  // constructor, before a test body can load a scene.
  ShoppingTest() {
    engine::RegisterAnimClasses();
    game::RegisterShoppingClasses();
  }

  // The main scene with both screens and a map stand-in; the stack [title, map].
  void Open(std::uint64_t seed = 1234) {
    // Seeded before loading, so that draws made while the scene starts are repeatable too.
    engine::Random::Seed(seed);
    std::string text = R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
      {"name": "Managers", "components": [
        {"class": "GameManager", "initialState": "StartGameScene", "itemForCasher": [0,0,0,0,0,0,0,0,0,0]},
        {"class": "SoundManager", "Looper": "./Music", "OneShotLooper": "./Effect",
         "BGz": ["music_menu", "music_game", "camera"], "Buttons": ["click"], "PopUp": "popup",
         "Sparkle": "sparkle", "ItemScanning": "success", "CardSwipe": "popup"},
        {"class": "AudioSource", "playOnAwake": false}],
       "children": [
        {"name": "Music", "components": [{"class": "AudioSource", "loop": true, "playOnAwake": false}]},
        {"name": "Effect", "components": [{"class": "AudioSource", "playOnAwake": false}]}]},
      {"name": "Root", "tag": "Root"},
      {"name": "Screens", "children": [
        {"name": "Title", "components": [{"class": "BaseMenu", "state": "StartGameScene"}]},
        {"name": "Map", "components": [{"class": "BaseMenu", "state": "LevelSelectionScene"}]},
        @SHOP@, @CASH@]},
      {"name": "Menus", "components": [{"class": "MenuManager", "mode": "Blueprints",
        "menus": ["Screens/Title", "Screens/Map", "Screens/Shop", "Screens/Cash"]}]}
    ]})";
    // The placeholders are not valid JSON, so both must be replaced before the text is added as a
    // scene.
    Replace(text, "@SHOP@", ShopScreen());
    Replace(text, "@CASH@", CashScreen());
    AddScene("main", text);
    // A failed ASSERT here leaves Open() but not the calling test, which goes on without a scene;
    // the first failure reported is the one to look at.
    ASSERT_TRUE(LoadScene("main"));
    Frame();
    game::MenuManager::Instance()->PushMenu(game::GameState::LevelSelectionScene);
    Frame();
  }
  // Pushes the screen, runs one frame and only then notes the time, so Since() and RunFor() count
  // from the end of that first frame.
  void Show(game::GameState state) {
    game::MenuManager::Instance()->PushMenu(state);
    Frame();
    shownAt = engine::Clock().time;
  }

  // The screen is looked up by its state at each call, so a test that shows the store again gets
  // the one now on show. Show the screen before using the result.
  game::ShopingArea* Shop() { return Shown<game::ShopingArea>(game::GameState::ShopingArea); }
  game::CashCounter* Till() { return Shown<game::CashCounter>(game::GameState::cashCounter); }
  game::GameManager& Manager() { return *game::GameManager::Instance(); }

  // A finger's tap: down in one frame, up in the next.
  void Tap(engine::GameObject& o) {
    // The point is taken once, before the press, so press and release land on the same spot even
    // if the object moves in between. The whole tap takes two frames, which tests with exact times
    // have to allow for.
    const engine::Vec2 at = engine::ScreenCentreOf(o);
    // A player who has seen the screen: not held back by a screen shown a moment ago.
    engine::LetNextTapThrough();
    engine::Input::FeedPointerDown(at);
    Frame();
    engine::Input::FeedPointerUp(at);
    Frame();
  }
  // Shelf s, item k of the shown store.
  engine::GameObject& ShelfItem(int s, int k) {
    // Builds a path such as Grid/Bags/2, matching the names ShopScreen() gives its objects.
    return In(Shop(), std::string("Grid/") + kShelves[static_cast<std::size_t>(s)].name + "/" + std::to_string(k));
  }
  // Taps the shelf item that list slot i asks for.
  void Find(int slot) { Tap(ShelfItem(slot / 2, Shop()->numOne[static_cast<std::size_t>(slot)])); }

  // Counts repeats, so a test can tell a sound played once from one played twice.
  int Count(const std::string& clip) const {
    const auto s = Sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), clip));
  }
  double Since() const { return engine::Clock().time - shownAt; }
  // Runs frames until `seconds` after the screen was shown.
  void RunFor(double seconds) { RunUntil(shownAt + seconds); }
  // Runs frames until the condition holds (at most `limit` seconds); false if it never did.
  template <class F>
  bool RunUntilTrue(F condition, double limit = 30) {
    // The limit is in engine time, not real time. The condition is checked before the first frame,
    // so one that already holds costs no frame, and it is checked again after the last frame
    // before giving up.
    const double end = engine::Clock().time + limit;
    while (!condition()) {
      if (engine::Clock().time > end) return false;
      Frame();
    }
    return true;
  }

  // Set by Show(); until then Since() and RunFor() count from clock time 0.
  double shownAt = 0;
};

}  // namespace shoptest

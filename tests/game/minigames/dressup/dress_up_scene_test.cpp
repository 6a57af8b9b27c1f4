/*
 * Drives the dress-up screen through its buttons and operations and checks what the girl wears,
 * when timed effects start and end, and what is kept on leaving. A JSON scene is assembled from
 * shared sprite lists and a table of five categories; the same table then supplies expected
 * results. Open() sets the stored flag and the game manager's choices, and only then pushes the
 * screen, which dresses the girl from them. From there the tests choose items by number, move time
 * forward with RunFor(), and read sprites and active flags back from the scene objects.
 */
#include "game/minigames/dressup/dress_up_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/button.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/minigames/minigames_test.h"

using game::DressUpScene;
using game::GameState;
using gametest::JsonList;
using gametest::Sprites;

namespace {

// The lists of the test screen, each from its own stretch of the sprite pool.
struct Lists {
  // The stretches do not overlap, so a sprite name identifies both its list and its index: hair
  // covers 27 to 36, lips start at 37, and hair[2] is pool entry 29. A part wearing a sprite from
  // the wrong list cannot pass by chance. A list that grows needs the later starts moved along.
  std::vector<std::string> girls[3] = {Sprites(0, 9), Sprites(9, 9), Sprites(18, 9)};
  std::vector<std::string> hair = Sprites(27, 10);
  std::vector<std::string> lips = Sprites(37, 4), lens = Sprites(41, 4), cheek = Sprites(45, 4),
                           eyeShade = Sprites(49, 4), necklace = Sprites(53, 4), gift = Sprites(57, 4),
                           earing = Sprites(61, 4), lashes = Sprites(65, 4);
  std::vector<std::string> dress = Sprites(69, 6), shoe = Sprites(75, 6), bag = Sprites(81, 6);
};
const Lists& L() {
  // Built on first use and kept for the whole run. Categories() stores pointers into it, so the
  // lists must stay at the same address.
  static const Lists lists;
  return lists;
}

// One row per category, used twice: Grid() and DressUpScreen() build the scene from it, and
// CategoryTest checks the behaviour against it. The tick, particle and effect columns are
// expectations only and do not shape the scene.
struct CategorySetup {
  const char* name;
  const char* button;  // category operation
  const char* item;    // item operation
  const char* grid;    // grid object
  const char* target;  // the part of the girl
  const std::vector<std::string>* list;
  // Index of the mark that is lit when an item is chosen, in the order of the screen's tickArray.
  int tick;
  // Which sparkle children of the target part turn on: the shoe uses both, the bag only the
  // second, the others only the first.
  bool particleOne, particleTwo;
  // Seconds from the press until the sparkle goes out. The check for all five categories comes one
  // second after that, so 1.5 means a check at 2.5 s and the gift's 1.0 means one at 2.0 s.
  double effect;
};

const std::array<CategorySetup, 5>& Categories() {
  static const std::array<CategorySetup, 5> c = {{
      {"Hair", "OnHairButtonPress", "OnHairGridPress", "HairGrid", "hair", &L().hair, 0, true, false, 1.5},
      {"Dress", "OnDressButtonPress", "OnDressGridClick", "DressGrid", "dress", &L().dress, 1, true, false, 1.5},
      {"Shoe", "OnShoeButtonPress", "OnShoeGridClick", "ShoeGrid", "shoe", &L().shoe, 2, true, true, 1.5},
      {"Bag", "OnBagButtonPress", "OnBagButtonPress", "BagGrid", "bag", &L().bag, 3, false, true, 1.5},
      {"Gift", "OnGiftButtonPress", "OnGiftGridPress", "GiftGrid", "gift", &L().gift, 4, true, false, 1.0},
  }};
  return c;
}

// Builds one grid as JSON. Items are named "1", "2" and so on, and the name carries the choice, so
// item 3 stands for list index 2. The grid starts at y = -8 with its tween disabled; a category
// button has to enable it before anything slides.
std::string Grid(const CategorySetup& c) {
  std::string items;
  for (std::size_t i = 1; i <= c.list->size(); ++i) {
    // The bag's item names its argument, which picks the item overload of OnBagButtonPress.
    const std::string arg = std::string(c.item) == "OnBagButtonPress" ? R"(, "arg": ".")" : "";
    // The first item takes no comma. The target "../.." climbs from the item through the grid to
    // the DressUp object, which holds the operations.
    items += std::string(items.empty() ? "" : ", ") + R"({"name": ")" + std::to_string(i) + R"(", "components": [
        {"class": "BoxCollider2D"}, {"class": "Button", "onClick": [{"target": "../..", "op": ")" +
             c.item + "\"" + arg + "}]}]}";
  }
  // An item whose name is not a number, for checking that a bad choice changes nothing. Its
  // leading comma relies on the list above having at least one item.
  items += R"(, {"name": "seven", "components": [{"class": "Button", "onClick": [{"target": "../..", "op": ")" +
           std::string(c.item) + "\"" + (std::string(c.item) == "OnBagButtonPress" ? R"(, "arg": ".")" : "") + "}]}]}";
  return std::string(R"({"name": ")") + c.grid + R"(", "position": [0, -8], "components": [
      {"class": "TweenPosition", "enabled": false, "from": [0, -8], "to": [0, 0], "duration": 0.3}],
    "children": [)" +
         items + "]}";
}

std::string DressUpScreen() {
  const Lists& l = L();
  std::string grids, categoryButtons;
  for (const auto& c : Categories()) {
    // Each fragment begins with a comma, since all of them are appended after the girl's JSON
    // inside one children array.
    grids += ", " + Grid(c);
    categoryButtons += std::string(R"(, {"name": ")") + c.name + R"(Button", "components": [
        {"class": "Button", "onClick": [{"target": "..", "op": ")" +
                       c.button + R"("}]}]})";
  }
  // The component's fields refer to children by "./" paths, so these names must match the children
  // listed further down and the ones GirlJson() makes. Ticks, dim, dialog and the two completion
  // buttons start inactive, because the tests watch for the moment they are turned on.
  return R"({"name": "DressUp", "components": [{"class": "DressUpScene", "state": "DressUpScene",
      "body": "./Girl", "dress": "./Girl/dress", "eyeFront": "./Girl/eyeFront", "eyeLash": "./Girl/eyeLash",
      "eyeShades": "./Girl/eyeShades", "lips": "./Girl/lips", "hair": "./Girl/hair",
      "cheekShades": "./Girl/cheekShades", "earing": "./Girl/earing", "necklace": "./Girl/necklace",
      "shoe": "./Girl/shoe", "bag": "./Girl/bag", "gift": "./Girl/gift", "eyeBlink": "./Girl/eyeBlink",
      "leftHand": "./Girl/leftHand", "rightHand": "./Girl/rightSholder/rightHand",
      "rightShoulder": "./Girl/rightSholder", "backDialog": "./Dialog", "BG": "./Dim",
      "characterOne": )" +
         JsonList(l.girls[0]) + R"(, "characterTwo": )" + JsonList(l.girls[1]) + R"(, "characterThree": )" +
         JsonList(l.girls[2]) + R"(, "hairSprite": )" + JsonList(l.hair) + R"(, "lipsSprite": )" + JsonList(l.lips) +
         R"(, "lensSprite": )" + JsonList(l.lens) + R"(, "cheekshadeSprite": )" + JsonList(l.cheek) +
         R"(, "eyeShadeSprite": )" + JsonList(l.eyeShade) + R"(, "necklaceSprite": )" + JsonList(l.necklace) +
         R"(, "giftSprite": )" + JsonList(l.gift) + R"(, "earingRingSprite": )" + JsonList(l.earing) +
         R"(, "lashesSprite": )" + JsonList(l.lashes) + R"(, "dressSprite": )" + JsonList(l.dress) +
         R"(, "shoeSprite": )" + JsonList(l.shoe) + R"(, "bagSprite": )" + JsonList(l.bag) + R"(,
      "hairGrid": "./HairGrid", "dressGrid": "./DressGrid", "shoeGrid": "./ShoeGrid", "bagGrid": "./BagGrid",
      "giftGrid": "./GiftGrid", "tickArray": ["./Tick0", "./Tick1", "./Tick2", "./Tick3", "./Tick4"],
      "nextScene": "./Next", "buttonPhotoShoot": "./Shoot"}],
    "children": [)" +
         gametest::GirlJson("Girl") + grids + categoryButtons + R"(,
      {"name": "Tick0", "active": false}, {"name": "Tick1", "active": false}, {"name": "Tick2", "active": false},
      {"name": "Tick3", "active": false}, {"name": "Tick4", "active": false},
      {"name": "Next", "active": false}, {"name": "Shoot", "active": false}, {"name": "Dim", "active": false},
      {"name": "Dialog", "active": false, "position": [0, -8], "components": [
        {"class": "TweenPosition", "enabled": false, "from": [0, -8], "to": [0, 0], "duration": 0.4}]}]})";
}

// Paths given to On() and Click() start at the screen, while those given to Part() and Worn()
// start at the girl.
class DressUpTest : public gametest::MiniGamesTest {
 protected:
  // The dress-up screen among stand-ins for the map and the photo shoot, shown over the map.
  void Open(int girl, int makeUpDone, const std::map<std::string, int>& makeUp = {}) {
    // A negative value leaves the key absent, which is a different case from a stored 0.
    if (makeUpDone >= 0) engine::Settings().SetInt("isMakeUpDone", makeUpDone);
    LoadMain(R"({"name": "Title", "components": [{"class": "BaseMenu", "state": "StartGameScene"}]},
        {"name": "Map", "components": [{"class": "BaseMenu", "state": "LevelSelectionScene"}]},
        {"name": "Shoot", "components": [{"class": "BaseMenu", "state": "PhotoShoot"}]}, )" +
                 DressUpScreen(),
             {"Screens/Title", "Screens/Map", "Screens/Shoot", "Screens/DressUp"});
    auto manager = game::GameManager::Instance();
    // The choices are written after the scene is loaded and before the dress-up menu is pushed,
    // because the screen reads them while it is being set up. Written after the push, they would
    // come too late to be worn.
    manager->SelectedCharacter = girl;
    // Fields and names are parallel arrays of nine, so entry i of one must belong to entry i of
    // the other. A key missing from makeUp leaves its field as it was, and a misspelt key is
    // ignored without any error.
    int* fields[] = {&manager->hair,     &manager->eye,  &manager->cheekShades, &manager->eyeShades, &manager->lipstick,
                     &manager->necklace, &manager->gift, &manager->earing,      &manager->lashes};
    const char* names[] = {"hair",     "eye",  "cheekShades", "eyeShades", "lipstick",
                           "necklace", "gift", "earing",      "lashes"};
    for (std::size_t i = 0; i < 9; ++i)
      if (auto it = makeUp.find(names[i]); it != makeUp.end()) *fields[i] = it->second;
    // The map goes beneath the dress-up screen, so that leaving has somewhere to return to.
    game::MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
    game::MenuManager::Instance()->PushMenu(GameState::DressUpScene);
    Frame();
    // Taken after the first frame with the screen up; the blink times are measured from here.
    opened = Now();
  }
  DressUpScene* Screen() { return Shown<DressUpScene>(GameState::DressUpScene); }
  engine::GameObject& Part(const std::string& path) { return In(Screen(), "Girl/" + path); }
  std::string Worn(const std::string& path) { return SpriteName(Part(path)); }
  bool On(const std::string& path) { return In(Screen(), path).activeSelf(); }
  void Click(const std::string& path) { In(Screen(), path).GetComponent<engine::Button>()->Press(); }
  // Chooses item `number` of a category the way its button does.
  void Choose(const CategorySetup& c, int number) { Click(std::string(c.grid) + "/" + std::to_string(number)); }
  // Item 2 everywhere, so each of the five parts ends up with index 1 of its list.
  void ChooseAll() {
    for (const auto& c : Categories()) Choose(c, 2);
  }

  double opened = 0;
};

// ---- set-up --------------------------------------------------------------------------------

struct SetUpCase {
  const char* name;
  int girl;
  int makeUpDone;  // -1: the key is absent
  // Index into the hair list for a girl whose make-up is not done: 4, 9 and 8 for girls 1 to 3. It
  // plays no part when make-up is done or when no girl is selected.
  int defaultHair;
};

class DressUpSetUpTest : public DressUpTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(DressUpSetUpTest, PutsTheGirlsBasePartsAndHerMakeUpOn) {
  const SetUpCase& p = GetParam();
  // The keys are the manager's fields, and some feed lists of another name: "eye" picks from lens
  // and "lipstick" from lips. None of the values is 0, so a choice that was not applied shows up
  // as a mismatch.
  const std::map<std::string, int> makeUp = {{"hair", 2},      {"eye", 3},      {"cheekShades", 1},
                                             {"eyeShades", 2}, {"lipstick", 1}, {"necklace", 3},
                                             {"gift", 2},      {"earing", 1},   {"lashes", 3}};
  Open(p.girl, p.makeUpDone, makeUp);
  const Lists& l = L();
  // Exactly 1 counts as done; a stored 2 must still give the plain look.
  const bool madeUp = p.makeUpDone == 1;
  // Girls are numbered from 1, so girl 2 uses girls[1]. With no girl selected the parts keep the
  // sprite the scene gave them, and nine copies of its name let the checks below use the same
  // indices.
  const std::vector<std::string> base = p.girl >= 1 ? l.girls[p.girl - 1] : std::vector<std::string>(9, "ui/dot_white");

  // A girl's list has a fixed order: body, lashes, eyes, lips, blink, dress, left hand, right
  // hand, shoulder. Make-up replaces entries 1 to 3 only; the other six come from the base list in
  // either case.
  EXPECT_EQ(SpriteName(In(Screen(), "Girl")), base[0]);
  EXPECT_EQ(Worn("eyeLash"), madeUp ? l.lashes[3] : base[1]);
  EXPECT_EQ(Worn("eyeFront"), madeUp ? l.lens[3] : base[2]);
  EXPECT_EQ(Worn("lips"), madeUp ? l.lips[1] : base[3]);
  EXPECT_EQ(Worn("eyeBlink"), base[4]);
  EXPECT_EQ(Worn("dress"), base[5]);
  EXPECT_EQ(Worn("leftHand"), base[6]);
  // The right hand is an Image, so its sprite is read here directly and not through Worn(). A
  // missing sprite reads as an empty name, which fails the comparison instead of dereferencing
  // null.
  const auto* image = Part("rightSholder/rightHand").GetComponent<engine::Image>();
  EXPECT_EQ(image->sprite ? image->sprite->name : "", base[7]);
  EXPECT_EQ(Worn("rightSholder"), base[8]);
  const std::string sceneHair = "ui/dot_white";
  EXPECT_EQ(Worn("hair"), madeUp        ? l.hair[2]
                          : p.girl >= 1 ? l.hair[static_cast<std::size_t>(p.defaultHair)]
                                        : sceneHair);
  EXPECT_EQ(Worn("cheekShades"), madeUp ? l.cheek[1] : "ui/dot_white");
  EXPECT_EQ(Worn("eyeShades"), madeUp ? l.eyeShade[2] : "ui/dot_white");
  EXPECT_EQ(Worn("necklace"), madeUp ? l.necklace[3] : "ui/dot_white");
  EXPECT_EQ(Worn("gift"), madeUp ? l.gift[2] : "ui/dot_white");
  EXPECT_EQ(Worn("earing"), madeUp ? l.earing[1] : "ui/dot_white");

  // Always shown at 1.05, whatever the scene's scale; the raised hand is put away.
  EXPECT_TRUE(engine::ApproxEqual(In(Screen(), "Girl").transform().localScale, engine::Vec3{1.05f, 1.05f, 1.05f}));
  EXPECT_TRUE(On("Girl"));
  EXPECT_FALSE(Part("rightSholder/rightHand").activeSelf());
  EXPECT_FALSE(Screen()->isOne || Screen()->isTwo || Screen()->isThree || Screen()->isFour || Screen()->isFive);
  EXPECT_EQ(Sounds().front(), "music_game");
}

INSTANTIATE_TEST_SUITE_P(Girls, DressUpSetUpTest,
                         ::testing::Values(SetUpCase{"SophiaPlain", 1, 0, 4}, SetUpCase{"EmmaPlain", 2, -1, 9},
                                           SetUpCase{"OliviaPlain", 3, 0, 8}, SetUpCase{"SophiaMadeUp", 1, 1, 4},
                                           SetUpCase{"EmmaMadeUp", 2, 1, 9}, SetUpCase{"OliviaMadeUp", 3, 1, 8},
                                           SetUpCase{"NoGirlMadeUp", 0, 1, 0}, SetUpCase{"NoGirlPlain", 0, 0, 0},
                                           SetUpCase{"OnlyOneCountsAsDone", 2, 2, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressUpTest, MakeUpOfANewRunIsEntryZeroOfEveryList) {
  // "isMakeUpDone" stays stored while the game manager's choices start at 0 in every run.
  Open(1, 1);
  EXPECT_EQ(Worn("hair"), L().hair[0]);
  EXPECT_EQ(Worn("lips"), L().lips[0]);
  EXPECT_EQ(Worn("eyeLash"), L().lashes[0]);
}

TEST_F(DressUpTest, MakeUpIndexOutsideItsListIsAScriptErrorAndTheBlinkIsNotStarted) {
  engine::LogCapture log;
  // The lips list has four entries, indices 0 to 3, so 4 is the first one outside. The set-up ends
  // there with a single error, which is why the blink is not scheduled afterwards.
  Open(1, 1, {{"lipstick", 4}});
  EXPECT_EQ(log.count(engine::LogLevel::Error, "lipsSprite"), 1);
  EXPECT_FALSE(Screen()->IsInvoking("BlinkOnOne"));
}

TEST_F(DressUpTest, BlinksHalfASecondAfterEveryTwoAndAHalf) {
  Open(2, 0);
  struct Moment {
    double at;
    bool closed;
  };
  // The eyes close at 0.5 s and open at 1.0, close again from 3.5 to 4.0, and once more at 6.5: a
  // period of 3 s with half a second closed. The samples lie 0.05 s from a change. They must
  // ascend, since each RunFor() moves time forward to a distance from the same starting point.
  for (const Moment m : {Moment{0.45, false},
                         {0.55, true},
                         {0.95, true},
                         {1.05, false},
                         {3.45, false},
                         {3.55, true},
                         {3.95, true},
                         {4.05, false},
                         {6.55, true}}) {
    RunFor(opened, m.at);
    EXPECT_EQ(Part("eyeBlink").activeSelf(), m.closed) << "at " << m.at << " s";
  }
}

// ---- the leave dialog ----------------------------------------------------------------------

TEST_F(DressUpTest, BackOpensTheDialogOnceAndItsAnswersClose) {
  Open(1, 0);
  ChooseAll();
  engine::Input::FeedBackKey();
  Frame();
  EXPECT_TRUE(On("Dim"));
  EXPECT_TRUE(On("Dialog"));
  auto& slide = *In(Screen(), "Dialog").GetComponent<engine::TweenPosition>();
  RunFor(Now(), 0.2);
  // Taken 0.2 s into a slide of 0.4 s, so about 0.5. If the second back key restarted the slide,
  // the factor one frame later would be well below this.
  const float halfway = slide.tweenFactor();
  engine::Input::FeedBackKey();  // open already: nothing changes
  Frame();
  EXPECT_GT(slide.tweenFactor(), halfway);

  Screen()->No();
  EXPECT_FALSE(On("Dim"));
  EXPECT_FALSE(On("Dialog"));
  // The slide is back at its start as soon as No() returns, so the next opening does not begin
  // halfway or fully shown.
  EXPECT_EQ(slide.tweenFactor(), 0);
  EXPECT_EQ(Worn("hair"), L().hair[1]);  // every choice kept
  engine::Input::FeedBackKey();
  Frame();
  EXPECT_TRUE(On("Dialog"));
  EXPECT_LT(slide.tweenFactor(), 0.2f);  // the slide starts from the beginning again

  // A snapshot of all entries, so the comparison covers every stored key and not just those that
  // the finish buttons write.
  const auto storedBefore = engine::Settings().Entries();
  // Leaving uncovers the map. No copy of the girl is made, although all five categories were
  // chosen and she would count as complete.
  Screen()->Yes();
  Frame();
  EXPECT_EQ(Stack(), (game::NavigationStack{GameState::StartGameScene, GameState::LevelSelectionScene}));
  EXPECT_EQ(engine::Settings().Entries(), storedBefore);  // nothing stored
  EXPECT_FALSE(game::GameManager::Instance()->DressUpCharacter);
}

// ---- categories ----------------------------------------------------------------------------

class CategoryTest : public DressUpTest, public ::testing::WithParamInterface<CategorySetup> {};

TEST_P(CategoryTest, AnItemPutsItsSpriteOnSparklesForItsTimeAndTicks) {
  const CategorySetup& c = GetParam();
  Open(1, 0);
  engine::LogCapture log;
  Click(std::string(c.name) + "Button");
  EXPECT_TRUE(log.contains(c.button));
  // Each of the five grids gets its tween running, not just the chosen one: that one plays forward
  // to y = 0 and the other four play backward to -8, which puts away whichever was open before.
  for (const auto& other : Categories()) {
    const auto& grid = *In(Screen(), other.grid).GetComponent<engine::TweenPosition>();
    EXPECT_TRUE(grid.enabled()) << other.grid;
    EXPECT_EQ(grid.direction(), std::string(other.name) == c.name ? 1 : -1) << other.grid;
  }

  const double pressed = Now();
  Choose(c, 3);
  EXPECT_EQ(Worn(c.target), (*c.list)[2]);
  EXPECT_TRUE(In(Screen(), "Tick" + std::to_string(c.tick)).activeSelf());
  // Exactly one tick is lit, since no other category has been chosen on this screen.
  for (const auto& other : Categories())
    EXPECT_EQ(In(Screen(), "Tick" + std::to_string(other.tick)).activeSelf(), other.tick == c.tick) << other.name;
  // A part may lack one of the two particle children. That counts as not sparkling, so a false in
  // the table holds whether the child is absent or merely inactive.
  auto sparkling = [&](const char* child) {
    const engine::GameObject* o = Part(c.target).FindChild(child);
    return o && o->activeSelf();
  };
  EXPECT_EQ(sparkling("particleOne"), c.particleOne);
  EXPECT_EQ(sparkling("particleTwo"), c.particleTwo);
  const auto sounds = Sounds();
  EXPECT_EQ(sounds.back(), "sparkle");

  // The sparkle is sampled 0.05 s before and after its expected end; for hair that is at 1.45 and
  // 1.55 s.
  RunFor(pressed, c.effect - 0.05);
  EXPECT_EQ(sparkling("particleOne"), c.particleOne);
  EXPECT_EQ(sparkling("particleTwo"), c.particleTwo);
  RunFor(pressed, c.effect + 0.05);
  EXPECT_FALSE(sparkling("particleOne"));
  EXPECT_FALSE(sparkling("particleTwo"));
  // The completion check is pending once the sparkle has ended and has run by effect + 1.1: for
  // hair, pending at 1.55 s and done at 2.6 s.
  EXPECT_TRUE(Screen()->IsInvoking("NextScene"));
  RunFor(pressed, c.effect + 1.1);
  EXPECT_FALSE(On("Next"));  // one category is not all five
  EXPECT_FALSE(Screen()->IsInvoking("NextScene"));

  // An item whose name is no position in the list changes nothing.
  log.clear();
  // The earlier sparkle is over by now, so a light seen after this click could only come from the
  // click itself.
  Click(std::string(c.grid) + "/seven");
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
  EXPECT_EQ(Worn(c.target), (*c.list)[2]);
  EXPECT_FALSE(sparkling("particleOne") || sparkling("particleTwo"));
}

INSTANTIATE_TEST_SUITE_P(Five, CategoryTest, ::testing::ValuesIn(Categories()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressUpTest, ASecondPickRestartsTheSparkle) {
  Open(1, 0);
  const auto& hair = Categories()[0];
  Choose(hair, 1);
  RunFor(Now(), 1.0);
  const double second = Now();
  Choose(hair, 5);
  EXPECT_EQ(Worn("hair"), L().hair[4]);
  // The first pick's removal was due 1.5 s after that pick, which is 0.5 s after the second. Still
  // being lit at 1.4 s shows that the time now counts from the second pick.
  RunFor(second, 1.4);
  EXPECT_TRUE(Part("hair/particleOne").activeSelf());  // the first removal was cancelled
  RunFor(second, 1.55);
  EXPECT_FALSE(Part("hair/particleOne").activeSelf());
}

TEST_F(DressUpTest, PressingACategoryTwiceKeepsItsGridComing) {
  Open(1, 0);
  Click("ShoeButton");
  // Longer than the slide of 0.3 s, so the grid has arrived before the second press. The press
  // plays the tween forward again and does not toggle it, so the grid stays at 0.
  RunFor(Now(), 0.5);
  Click("ShoeButton");
  RunFor(Now(), 0.5);
  EXPECT_TRUE(engine::ApproxEqual(In(Screen(), "ShoeGrid").transform().localPosition, engine::Vec3{0, 0, 0}));
  EXPECT_TRUE(engine::ApproxEqual(In(Screen(), "HairGrid").transform().localPosition, engine::Vec3{0, -8, 0}));
}

struct CompletionCase {
  const char* name;
  std::size_t last;     // the category chosen fifth
  double buttonsAfter;  // seconds after the fifth press
};

class CompletionTest : public DressUpTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionTest, TheButtonsComeWithTheFirstCheckAfterTheFifthCategory) {
  Open(3, 0);
  for (std::size_t i = 0; i < Categories().size(); ++i)
    if (i != GetParam().last) Choose(Categories()[i], 1);
  // Longer than the slowest check, 1.5 + 1.0 = 2.5 s, so none is left pending that could show the
  // buttons early once the fifth category is chosen.
  RunFor(Now(), 3);  // every check so far ran with four categories
  EXPECT_FALSE(On("Next"));
  EXPECT_FALSE(On("Shoot"));
  const double fifth = Now();
  Choose(Categories()[GetParam().last], 1);
  RunFor(fifth, GetParam().buttonsAfter - 0.05);
  EXPECT_FALSE(On("Next"));
  RunFor(fifth, GetParam().buttonsAfter + 0.05);
  EXPECT_TRUE(On("Next"));
  EXPECT_TRUE(On("Shoot"));

  // Choosing again changes the sprite and the sparkle only; the buttons stay.
  Choose(Categories()[0], 4);
  // Long enough for the new pick's own check to run as well; it must leave the buttons as they
  // are.
  RunFor(Now(), 3);
  EXPECT_EQ(Worn("hair"), L().hair[3]);
  EXPECT_TRUE(On("Next"));
}

INSTANTIATE_TEST_SUITE_P(Fifth, CompletionTest,
                         ::testing::Values(CompletionCase{"HairLast", 0, 2.5}, CompletionCase{"GiftLast", 4, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressUpTest, AnotherCategorysCheckAfterTheFifthShowsTheButtonsEarlier) {
  Open(1, 0);
  // Starts at 1 to leave hair out. The wait that follows lets all four checks run and find the set
  // incomplete.
  for (std::size_t i = 1; i < 5; ++i) Choose(Categories()[i], 1);
  RunFor(Now(), 3);
  Choose(Categories()[1], 2);  // the dress again: its check runs 2.5 s from now
  RunFor(Now(), 0.6);
  const double hair = Now();
  Choose(Categories()[0], 1);  // the fifth category
  // A check looks at all five categories, whichever pick scheduled it. The dress's check falls 2.5
  // - 0.6 = 1.9 s after the hair pick and finds the set complete; the hair's own check would come
  // only at 2.5 s.
  RunFor(hair, 1.85);          // the dress's check, at 1.9 s after the hair
  EXPECT_FALSE(On("Next"));
  RunFor(hair, 1.95);
  EXPECT_TRUE(On("Next"));
}

// ---- completion ----------------------------------------------------------------------------

struct FinishCase {
  const char* name;
  const char* operation;
  GameState pushed;
};

class FinishTest : public DressUpTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishTest, StoresTheProgressAndLeavesAHiddenCopyOfTheGirlAsShown) {
  // Only the lashes are set away from 0, so in the saved look lookLashes must be 2 while the other
  // make-up entries are 0.
  Open(2, 1, {{"lashes", 2}});
  Choose(Categories()[0], 6);
  Choose(Categories()[1], 3);
  Choose(Categories()[2], 5);
  Choose(Categories()[3], 2);
  Choose(Categories()[4], 4);
  // Just past the checks at 2.5 s, which show the buttons. The shoe picked next sparkles from
  // about 2.6 to 4.1 s and the eyes are closed from 3.5 to 4.0, so a press at 3.6 s meets both at
  // once.
  RunFor(Now(), 2.6);
  Choose(Categories()[2], 4);  // sparkling at the press
  RunUntil(opened + 3.6);      // the eyes happen to be closed
  ASSERT_TRUE(On("Shoot"));
  ASSERT_TRUE(Part("eyeBlink").activeSelf());

  // Read before the operation runs, so the copy is compared with what was on screen at the press.
  std::map<std::string, std::string> shown;
  for (const char* part : {"dress", "hair", "shoe", "bag", "gift", "lips", "eyeLash", "eyeFront", "leftHand"})
    shown[part] = Worn(part);
  const engine::Vec3 position = In(Screen(), "Girl").transform().localPosition;

  engine::CallOperation(*Screen(), GetParam().operation, {});
  // No frame is run in between: the copy must exist by the time the operation returns.
  auto copy = game::GameManager::Instance()->DressUpCharacter;
  ASSERT_TRUE(copy);
  // It has to be a root object, because a child of the screen would go away together with it.
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_FALSE(copy->activeSelf());
  for (const auto& [part, sprite] : shown) EXPECT_EQ(SpriteName(*copy->Find(part)), sprite) << part;
  EXPECT_EQ(SpriteName(*copy->Find("shoe")), L().shoe[3]);
  // The shoe was still sparkling at the press, yet its effects are off in the copy. The eyes are
  // treated differently and are copied in whatever state they had.
  for (const char* effect : {"gift/particleOne", "bag/particleTwo", "shoe/particleOne", "shoe/particleTwo",
                             "dress/particleOne", "hair/particleOne"})
    EXPECT_FALSE(copy->Find(effect)->activeSelf()) << effect;
  EXPECT_TRUE(copy->Find("eyeBlink")->activeSelf());  // as it happened to be
  EXPECT_FALSE(copy->Find("rightSholder/rightHand")->activeSelf());
  EXPECT_TRUE(engine::ApproxEqual(copy->transform().localScale, engine::Vec3{1.05f, 1.05f, 1.05f}));
  EXPECT_TRUE(engine::ApproxEqual(copy->transform().localPosition, position));

  // A second store opened on the same file shows what was really written, not what the running
  // game holds in memory.
  engine::SettingsStore disk(settings.file());
  EXPECT_EQ(disk.GetInt("photoShot"), 1);
  EXPECT_EQ(disk.GetInt("isGirlSet"), 1);
  // Her look goes to disk in the same save, for the photo shoot after a restart.
  const std::map<std::string, int> look = {
      {"lookGirl", 2},         {"lookMakeUpDone", 1},  {"lookEye", 0},        {"lookCheekShades", 0},
      {"lookEyeShades", 0},    {"lookLipstick", 0},    {"lookHair", 0},       {"lookNecklace", 0},
      {"lookGift", 0},         {"lookEaring", 0},      {"lookLashes", 2},     {"lookDressUpHair", 5},
      {"lookDressUpDress", 2}, {"lookDressUpShoe", 3}, {"lookDressUpBag", 1}, {"lookDressUpGift", 3}};
  for (const auto& [key, value] : look) {
    // Several expected values are 0, so the key's presence is checked separately from its number.
    EXPECT_TRUE(disk.HasKey(key)) << key;
    EXPECT_EQ(disk.GetInt(key), value) << key;
  }
  Frame();
  // Both buttons push a screen on top and keep dress-up below it, unlike Yes() in the leave
  // dialog. After Next the map is therefore on the stack twice, once beneath dress-up and once
  // above.
  EXPECT_EQ(Stack().back(), GetParam().pushed);
  EXPECT_EQ(Stack()[Stack().size() - 2], GameState::DressUpScene);
  EXPECT_TRUE(copy);  // outlives the screen
}

INSTANTIATE_TEST_SUITE_P(Buttons, FinishTest,
                         ::testing::Values(FinishCase{"Next", "OnNextButtonPress", GameState::LevelSelectionScene},
                                           FinishCase{"PhotoShoot", "OnButtonPhotoShootPress", GameState::PhotoShoot}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressUpTest, ANewCopyReleasesTheEarlierOne) {
  Open(1, 0);
  ChooseAll();
  RunFor(Now(), 3);
  Screen()->OnNextButtonPress();
  Frame();
  // This handle tests false once its object is destroyed, and the later check on it relies on
  // that.
  const auto first = game::GameManager::Instance()->DressUpCharacter;
  ASSERT_TRUE(first);

  game::MenuManager::Instance()->PushMenu(GameState::DressUpScene);  // a fresh dress-up
  Frame();
  ChooseAll();
  // Replaces the dress from ChooseAll(), index 1, with index 5, so the second copy can be told
  // from the first.
  Choose(Categories()[1], 6);
  RunFor(Now(), 3);
  Screen()->OnButtonPhotoShootPress();
  Frame();
  const auto second = game::GameManager::Instance()->DressUpCharacter;
  ASSERT_TRUE(second);
  EXPECT_FALSE(first);  // released, not left hidden in the scene for good
  EXPECT_EQ(SpriteName(*second->Find("dress")), L().dress[5]);
  // Counts root objects by the clone's name, which would also reveal an earlier copy that had
  // merely been dropped by the manager and not destroyed.
  int girls = 0;
  for (const engine::GameObject* root : world.roots()) girls += root->name == "Girl(Clone)";
  EXPECT_EQ(girls, 1);
}

}  // namespace

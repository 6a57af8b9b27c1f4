/*
 * Checks the level map: which shutters and buttons stored progress opens, where the buttons lead,
 * when the rating dialog comes up and how the light blinks. Open writes the given settings, loads
 * the scene and pushes selection and map over the title, so a test starts with three entries on
 * the stack. Tests mostly call the map's operations directly and then read the shown copy, the
 * stack, the log or the clips. Timed checks count from `created`, which is renewed with each
 * showing, and `everyGame` must be set before Open reads it.
 */
#include "game/screens/selection/level_selection_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "screens_test.h"

using game::GameState;
using game::LevelSelectionScene;

namespace {

// This order is also the order of the bool arrays below. Object and field names are built from
// these words: "MakeUp" gives MakeUpShutter and ButtonMakeUp, and the fields makeUpShutter and
// buttonMakeUp.
constexpr std::array<const char*, 5> kGames = {"MakeUp", "DressUp", "PhotoShot", "Shopping", "CashCounter"};

// Button colliders and shutter tweens start disabled, so finding one enabled means the screen
// switched it on.
std::string MapScreen() {
  std::string fields, children;
  for (const char* g : kGames) {
    // Only the first letter is lowered, as the field names need: "CashCounter" becomes
    // "cashCounter".
    const std::string lower = std::string(1, static_cast<char>(std::tolower(g[0]))) + (g + 1);
    // Fields and children both begin with a comma, because they are appended after entries that
    // are there in any case.
    fields += R"(, ")" + lower + R"(Shutter": "./)" + g + R"(Shutter", "button)" + g + R"(": "./Button)" + g + R"(")";
    children += R"(, {"name": ")" + std::string(g) + R"(Shutter", "components": [
                    {"class": "TweenScale", "enabled": false, "from": [1, 1, 1], "to": [0, 0, 1], "duration": 0.3}]},
                  {"name": "Button)" +
                g + R"(", "components": [{"class": "BoxCollider2D", "enabled": false}]})";
  }
  return R"({"name": "Map", "components": [{"class": "LevelSelectionScene", "state": "LevelSelectionScene",
       "rateUsDialog": "./RateUs", "BG": "./Dim", "light": "./Light", "popUp": "./PopUp")" +
         fields + R"(}],
     "children": [{"name": "Dim", "active": false}, {"name": "Light", "active": false},
       {"name": "PopUp", "active": false},
       {"name": "RateUs", "active": false, "position": [0, 8], "components": [
         {"class": "TweenPosition", "enabled": false, "from": [0, 8], "to": [0, 0], "duration": 0.4}]})" +
         children + "]}";
}

// The map among stand-ins for the screens around it; the dress-up, shopping and checkout
// stand-ins only when asked for.
std::string Screens(bool everyGame) {
  // The optional block brings its own trailing comma, so the list stays valid JSON with or without
  // it.
  return R"({"name": "Title", "components": [{"class": "BaseMenu", "state": "StartGameScene"}]},
    {"name": "Select", "components": [{"class": "BaseMenu", "state": "CharacterSelectionScene"}]},
    {"name": "MakeUp", "components": [{"class": "BaseMenu", "state": "MakeUpScene"}]},
    {"name": "Shoot", "components": [{"class": "BaseMenu", "state": "PhotoShoot"}]}, )" +
         std::string(everyGame ? R"({"name": "DressUp", "components": [{"class": "BaseMenu", "state": "DressUpScene"}]},
    {"name": "Shop", "components": [{"class": "BaseMenu", "state": "ShopingArea"}]},
    {"name": "Cash", "components": [{"class": "BaseMenu", "state": "cashCounter"}]}, )"
                               : "") +
         MapScreen();
}

class LevelMapTest : public gametest::ScreensTest {
 protected:
  void Open(const std::map<std::string, int>& stored = {}) {
    // Progress goes into the store before the scene is loaded, so the values are there when the
    // map first looks.
    for (const auto& [key, value] : stored) engine::Settings().SetInt(key, value);
    std::vector<std::string> menus = {"Screens/Title", "Screens/Select", "Screens/MakeUp", "Screens/Shoot",
                                      "Screens/Map"};
    // Without these, a push to one of the three screens is refused, which the pop-up test uses.
    if (everyGame) menus.insert(menus.end(), {"Screens/DressUp", "Screens/Shop", "Screens/Cash"});
    LoadMain(Screens(everyGame), menus);
    // Gives title, selection, map. One more push therefore makes four entries, the size several
    // tests expect.
    game::MenuManager::Instance()->PushMenu(GameState::CharacterSelectionScene);
    game::MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
    Frame();
    created = engine::Clock().time;
  }
  // Shows a fresh map again, as coming back from a mini-game does.
  void Again() {
    // The map is usually on top already, yet this still counts as a new showing: the rating test
    // reaches a count of 9 this way.
    game::MenuManager::Instance()->PopMenuToState(GameState::LevelSelectionScene);
    Frame();
    created = engine::Clock().time;
  }
  // Null while another screen covers the map. On, Taps and OpenShutters go through In, which
  // throws in that case.
  LevelSelectionScene* Map() { return Shown<LevelSelectionScene>(GameState::LevelSelectionScene); }
  bool On(const std::string& path) { return In(Map(), path).activeSelf(); }
  std::array<bool, 5> Taps() {
    std::array<bool, 5> out{};
    for (std::size_t i = 0; i < kGames.size(); ++i)
      out[i] = In(Map(), std::string("Button") + kGames[i]).GetComponent<engine::BoxCollider2D>()->enabled();
    return out;
  }
  // Kept apart from Taps because the two can differ: on a fresh install the photo button takes
  // taps while its shutter is closed.
  std::array<bool, 5> OpenShutters() {
    std::array<bool, 5> out{};
    for (std::size_t i = 0; i < kGames.size(); ++i)
      out[i] = In(Map(), std::string(kGames[i]) + "Shutter").GetComponent<engine::TweenScale>()->enabled();
    return out;
  }
  // Builds a new store from the file, so it shows what was really written and not what the running
  // game holds in memory.
  engine::SettingsStore OnDisk() { return engine::SettingsStore(settings.file()); }
  // A dressed girl in memory, as a finished dress-up leaves her for the photo shoot.
  void GirlInMemory() { game::GameManager::Instance()->DressUpCharacter = world.CreateObject("DressedGirl"); }

  double created = 0;
  bool everyGame = false;  // register stand-ins for every screen the map leads to
};

struct Progress {
  const char* name;
  std::map<std::string, int> stored;
  std::array<bool, 5> taps;      // make-up, dress-up, photo shoot, shopping, cash counter
  std::array<bool, 5> shutters;  // opened
};

class OpeningTest : public LevelMapTest, public ::testing::WithParamInterface<Progress> {};

TEST_P(OpeningTest, StoredProgressDecidesWhatOpens) {
  Open(GetParam().stored);
  EXPECT_EQ(Taps(), GetParam().taps);
  EXPECT_EQ(OpenShutters(), GetParam().shutters);
}

// With nothing stored, make-up is open, and only an explicit 0 closes it. The photo button takes
// taps in every row, but its shutter stays closed when isGirlSet is 0 despite photoShot being 1.
// Later progress opens earlier games: in "Shopped" dress-up is open though dressUp is not stored.
// Values such as 2 or 5 do not count as set.
INSTANTIATE_TEST_SUITE_P(
    States, OpeningTest,
    ::testing::Values(
        Progress{"FreshInstall", {}, {1, 0, 1, 0, 0}, {1, 0, 0, 0, 0}},
        Progress{"NothingOpen", {{"makeUp", 0}}, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}},
        Progress{"MadeUp", {{"dressUp", 1}}, {1, 1, 1, 0, 0}, {1, 1, 0, 0, 0}},
        Progress{"Dressed", {{"dressUp", 1}, {"photoShot", 1}, {"isGirlSet", 1}}, {1, 1, 1, 0, 0}, {1, 1, 1, 0, 0}},
        Progress{"DressedButGirlUsedUp",
                 {{"dressUp", 1}, {"photoShot", 1}, {"isGirlSet", 0}},
                 {1, 1, 1, 0, 0},
                 {1, 1, 0, 0, 0}},
        Progress{
            "PhotoTaken", {{"dressUp", 1}, {"photoShot", 1}, {"shopingStore", 1}}, {1, 1, 1, 1, 0}, {1, 1, 1, 1, 0}},
        Progress{"Shopped", {{"shopingStore", 1}, {"cashCounter", 1}}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
        Progress{"OnlyOneCountsAsSet", {{"dressUp", 2}, {"cashCounter", 5}}, {1, 0, 1, 0, 0}, {1, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PhotoCase {
  const char* name;
  int isGirlSet;
  bool popUp;
  GameState top;
};

class PhotoButtonTest : public LevelMapTest, public ::testing::WithParamInterface<PhotoCase> {};

TEST_P(PhotoButtonTest, GoesToTheShootOnlyWithADressedGirl) {
  // Both cases store the same shopping progress and have a girl in memory, so isGirlSet alone
  // decides the outcome.
  Open({{"isGirlSet", GetParam().isGirlSet}, {"shopingStore", 1}});
  GirlInMemory();
  engine::LogCapture log;
  Map()->PhotoShopSceneClick();
  Frame();
  EXPECT_TRUE(log.contains("PhotoShopSceneClick"));
  EXPECT_EQ(Stack().back(), GetParam().top);
  // The map can be searched only while it is on show, so the pop-up is looked up in one case and a
  // missing map expected in the other.
  if (GetParam().popUp) {
    EXPECT_TRUE(On("PopUp"));
  } else {
    EXPECT_EQ(Map(), nullptr);  // hidden under the shoot
  }
}

INSTANTIATE_TEST_SUITE_P(Girl, PhotoButtonTest,
                         ::testing::Values(PhotoCase{"Dressed", 1, false, GameState::PhotoShoot},
                                           PhotoCase{"NotDressed", 0, true, GameState::LevelSelectionScene}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelMapTest, PopUpClosesOrLeadsToTheDressUp) {
  Open();
  Map()->PhotoShopSceneClick();
  Map()->OnCrossButtonPress();
  EXPECT_FALSE(On("PopUp"));
  Map()->PhotoShopSceneClick();
  // Starts after the second photo press, so the error counted below comes from the dress-up button
  // alone.
  engine::LogCapture log;
  engine::CallOperation(*Map(), "OnDressUpButtonPres", {});  // as its button calls it
  // The pop-up closes even though the push that follows from the same press is refused.
  EXPECT_FALSE(On("PopUp"));
  EXPECT_TRUE(log.contains("DressUpSceneClick"));
  // This build has no dress-up screen yet: the push is refused and nothing changes.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
  EXPECT_EQ(Stack().back(), GameState::LevelSelectionScene);
}

TEST_F(LevelMapTest, ButtonsPlayTheirSoundAndNavigate) {
  Open();
  Map()->MakeUpSceneClick();
  Frame();
  EXPECT_EQ(Stack().back(), GameState::MakeUpScene);
  game::MenuManager::Instance()->PopMenu();
  Frame();
  Map()->OnCharacterSelectionButtonPress();
  Frame();
  EXPECT_EQ(Stack().back(), GameState::CharacterSelectionScene);
  // Title, selection, map and a second selection: the button pushes a new entry and does not go
  // back to the old one.
  EXPECT_EQ(Stack().size(), 4u);
  // Makes five entries with two selections among them. Back must stop at the upper one and leave
  // four; going to the lower one would leave two.
  game::MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
  engine::Input::FeedBackKey();
  Frame();
  Frame();
  EXPECT_EQ(Stack().back(), GameState::CharacterSelectionScene);  // back pops to the topmost selection
  EXPECT_EQ(Stack().size(), 4u);
  const auto sounds = Sounds();
  // One click each for make-up and character selection; the back key adds none.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click"), 2);
}

struct MapButton {
  const char* op;
  std::vector<std::string> logged;  // the information lines of the press
  GameState pushed;
};

class MapButtonTest : public LevelMapTest, public ::testing::WithParamInterface<MapButton> {};

TEST_P(MapButtonTest, PlaysAClickLogsItsNameAndPushesItsScreen) {
  // Has to come before Open, or three of the screens would be unknown and their pushes refused.
  everyGame = true;
  // The flag and the girl in memory take the photo button to the shoot; without the flag it would
  // raise the pop-up.
  Open({{"cashCounter", 1}, {"isGirlSet", 1}});
  GirlInMemory();
  const auto clicks = [&] {
    const auto s = Sounds();
    return std::count(s.begin(), s.end(), "click");
  };
  const auto clicksBefore = clicks();
  std::vector<std::string> logged;
  {
    // The capture ends with this block, so lines logged by the next frame are left out. The
    // information lines are compared as a whole list, so an extra one fails as well.
    engine::LogCapture log;
    engine::CallOperation(*Map(), GetParam().op, {});
    for (const auto& line : log.lines()) {
      EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
      if (line.level == engine::LogLevel::Info) logged.push_back(line.text);
    }
  }
  Frame();
  EXPECT_EQ(logged, GetParam().logged);
  EXPECT_EQ(clicks() - clicksBefore, 1);
  EXPECT_EQ(Stack().back(), GetParam().pushed);
  EXPECT_EQ(Stack().size(), 4u);
}

// The pop-up's button logs the dress-up line, the same as the map's own dress-up button, and
// character selection logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MapButtonTest,
    ::testing::Values(MapButton{"MakeUpSceneClick", {"MakeUpSceneClick"}, GameState::MakeUpScene},
                      MapButton{"DressUpSceneClick", {"DressUpSceneClick"}, GameState::DressUpScene},
                      MapButton{"PhotoShopSceneClick", {"PhotoShopSceneClick"}, GameState::PhotoShoot},
                      MapButton{"ShopingStoreSceneClick", {"ShopingStoreSceneClick"}, GameState::ShopingArea},
                      MapButton{"CashCounterSceneClick", {"CashCounterSceneClick"}, GameState::cashCounter},
                      MapButton{"OnCharacterSelectionButtonPress", {}, GameState::CharacterSelectionScene},
                      MapButton{"OnDressUpButtonPres", {"DressUpSceneClick"}, GameState::DressUpScene}),
    [](const auto& info) { return std::string(info.param.op); });

TEST_F(LevelMapTest, AsksForARatingOnEveryThirdShowingUntilYes) {
  Open();
  std::vector<int> asked;
  for (int showing = 1; showing <= 9; ++showing) {
    // Open was the first showing, so only the later ones need a new map.
    if (showing > 1) Again();
    if (On("RateUs")) {
      asked.push_back(showing);
      EXPECT_TRUE(On("Dim"));
      // The slide takes 0.4 seconds, so at 0.5 the dialog has come from 8 to rest at 0.
      RunUntil(created + 0.5);
      EXPECT_FLOAT_EQ(In(Map(), "RateUs").transform().localPosition.y, 0);  // slid in
      // A no is not stored as an answer, so the question returns at 6 and 9.
      Map()->No();
      EXPECT_FALSE(On("RateUs"));
      EXPECT_FALSE(On("Dim"));
    }
  }
  EXPECT_EQ(asked, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(OnDisk().GetInt("RateUs"), 0);
  // The count goes up with each showing and is not reset by asking, so nine showings leave 9.
  EXPECT_EQ(game::GameManager::Instance()->rateUsCount, 9);
}

// Notes what the store on disk says about the rating when the address is opened.
class CheckingOpener : public engine::UrlOpener {
 public:
  // Holds the list by reference, so the list must outlive every call to Open.
  CheckingOpener(std::filesystem::path file, std::vector<std::string>& log) : file_(std::move(file)), log_(log) {}
  bool Open(const std::string& url) override {
    // Reads the file at the very moment of the call, so the entry proves whether the answer was on
    // disk before the address was opened.
    log_.push_back(url + " RateUs=" + std::to_string(engine::SettingsStore(file_).GetInt("RateUs")));
    return false;  // cannot be opened
  }

 private:
  std::filesystem::path file_;
  std::vector<std::string>& log_;
};

TEST_F(LevelMapTest, YesStoresTheAnswerFirstOpensTheStoreAndNeverAsksAgain) {
  std::vector<std::string> opens;
  // Takes the place of the fixture's opener. It reports failure, so the test also shows that the
  // dialog closes and the answer stands when the store cannot be opened.
  engine::Application::SetUrlOpener(std::make_unique<CheckingOpener>(settings.file(), opens));
  Open();
  Again();
  Again();
  ASSERT_TRUE(On("RateUs"));
  // Halfway through the 0.4 second slide, so the dialog is still moving when the answer comes.
  RunUntil(created + 0.2);
  Map()->Yes();
  EXPECT_FALSE(On("RateUs"));
  EXPECT_FALSE(On("Dim"));
  EXPECT_FLOAT_EQ(In(Map(), "RateUs").transform().localPosition.y, 8);  // back at its start
  EXPECT_EQ(opens, (std::vector<std::string>{std::string(gametest::kStoreUrl) + " RateUs=1"}));
  // Runs past 6 and 9, where the question would return after a no.
  for (int showing = 4; showing <= 9; ++showing) {
    Again();
    EXPECT_FALSE(On("RateUs")) << showing;
  }
}

TEST_F(LevelMapTest, LightBlinksThreeSecondsOnHalfASecondOff) {
  Open();
  // The light first comes on after one second, then repeats every 3.5: on at 1, off at 4, on at
  // 4.5, off at 7.5, on at 8. Most changes are checked 0.05 seconds before and after.
  const std::vector<std::pair<double, bool>> timetable = {{0.95, false}, {1.05, true},  {3.95, true},
                                                          {4.05, false}, {4.45, false}, {4.55, true},
                                                          {7.45, true},  {7.55, false}, {8.1, true}};
  for (const auto& [at, lit] : timetable) {
    // Frames of about 0.004 seconds keep the stepping error well inside the 0.05 second margins.
    RunUntil(created + at, 1.0f / 240);
    EXPECT_EQ(On("Light"), lit) << at;
  }
}

}  // namespace

/*
 * Drives the girl selection screen with taps and direct calls, and checks what it shows, plays,
 * stores and opens. One table of girls feeds both the JSON scene and the lookups in the tests, so
 * names and operations cannot drift apart. The fixture puts the screen on the stack above the
 * title; a test then taps a girl to preview her or her name plate to confirm, and reads the shown
 * copy, the clips played, the settings and the navigation stack. A plate is inactive until its
 * girl is previewed, so a tap on it needs the preview first.
 */
#include "game/screens/selection/character_selection_scene.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/pointer_events.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "screens_test.h"

using game::CharacterSelectionScene;
using game::GameState;

namespace {

// One girl of the scene. The name is her object name, her path under the screen and her test name.
// The x values keep the 3 wide colliders apart (-5.5 to -2.5, -1.5 to 1.5, 2.5 to 5.5), so a tap
// hits one girl.
struct GirlSetup {
  const char* name;
  const char* preview;
  const char* confirm;
  float x;
  int positionTweens;
};
constexpr GirlSetup kGirls[] = {{"Sophia", "OnCharacterOnePress", "OnSophiaClick", -4, 1},
                                {"Emma", "OnCharacterTwoPress", "OnEmmaClick", 0, 2},
                                {"Olivia", "OnCharacterThreePress", "OnOliviaClick", 4, 2}};

// Both buttons must reach the screen object, so the girl's target goes up one step and the plate's
// goes up two. The plate's centre at -2.8 lies below the girl's box, which ends at -2.5.
std::string Girl(const GirlSetup& g) {
  const std::string x = std::to_string(g.x);
  std::string tweens;
  // Position tweens start disabled, so an enabled one later means it was played. Their ends
  // differ: -10 for the first, -11 for the second.
  for (int i = 0; i < g.positionTweens; ++i)
    tweens += R"(, {"class": "TweenPosition", "enabled": false, "from": [)" + x + R"(, 0], "to": [)" + x + ", " +
              std::to_string(-10 - i) + R"(], "duration": 0.5})";
  return std::string(R"({"name": ")") + g.name + R"(", "position": [)" + x + R"(, 0], "components": [
      {"class": "SpriteRenderer", "sortingOrder": 1}, {"class": "BoxCollider2D", "size": [3, 5]},
      {"class": "Button", "onClick": [{"target": "..", "op": ")" +
         g.preview + R"("}]},
      {"class": "TweenScale", "enabled": false, "from": [1, 1, 1], "to": [1.1, 1.1, 1], "duration": 0.3})" +
         tweens + R"(],
    "children": [{"name": "name", "active": false, "position": [0, -2.8], "components": [
        {"class": "SpriteRenderer", "sortingOrder": 1}, {"class": "BoxCollider2D", "size": [2.5, 0.8]},
        {"class": "Button", "onClick": [{"target": "../..", "op": ")" +
         g.confirm + R"("}]}],
      "children": [{"name": "Particle", "active": false}]}]})";
}

std::string Screens() {
  return R"({"name": "Title", "components": [{"class": "BaseMenu", "state": "StartGameScene"}]},
    {"name": "Select", "components": [{"class": "CharacterSelectionScene", "state": "CharacterSelectionScene",
       "characterOne": "./Sophia", "characterTwo": "./Emma", "characterThree": "./Olivia"}],
     "children": [)" +
         Girl(kGirls[0]) + ", " + Girl(kGirls[1]) + ", " + Girl(kGirls[2]) + R"(]},
    {"name": "Map", "components": [{"class": "BaseMenu", "state": "LevelSelectionScene"}]})";
}

class CharacterSelectionTest : public gametest::ScreensTest {
 protected:
  // The title is the initial state, so after the push the stack is title, selection. The later
  // stack comparisons count on that base.
  CharacterSelectionTest() {
    LoadMain(Screens(), {"Screens/Title", "Screens/Select", "Screens/Map"});
    game::MenuManager::Instance()->PushMenu(GameState::CharacterSelectionScene);
    Frame();
  }
  CharacterSelectionScene* Screen() { return Shown<CharacterSelectionScene>(GameState::CharacterSelectionScene); }
  engine::GameObject& GirlObject(int i) { return In(Screen(), kGirls[i].name); }
  engine::GameObject& Plate(int i) { return In(Screen(), std::string(kGirls[i].name) + "/name"); }
  // The point is taken once, before the press, so the release lands on the same spot even if the
  // object moves in between. Press and release each get a frame of their own.
  void Tap(engine::GameObject& o) {
    const engine::Vec2 at = engine::ScreenCentreOf(o);
    // A player who has seen the screen: not held back by a screen shown a moment ago.
    engine::LetNextTapThrough();
    engine::Input::FeedPointerDown(at);
    Frame();
    engine::Input::FeedPointerUp(at);
    Frame();
  }
  // Counts from the creation of the fixture's mixer, so earlier taps in the same test are
  // included.
  int Count(const std::string& clip) {
    const auto s = Sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), clip));
  }
  // Which position tweens of every girl have been played, girl by girl.
  std::vector<std::vector<bool>> PlayedPositionTweens() {
    std::vector<std::vector<bool>> out;
    for (int i = 0; i < 3; ++i) {
      out.emplace_back();
      for (auto* t : GirlObject(i).GetComponents<engine::TweenPosition>()) out.back().push_back(t->enabled());
    }
    return out;
  }
};

class PreviewTest : public CharacterSelectionTest, public ::testing::WithParamInterface<int> {};

TEST_P(PreviewTest, TapOnAGirlBringsHerForwardAndSendsTheOthersBack) {
  const int picked = GetParam();
  // The modulo wraps round: for 2 the first tap goes to girl 0. That leaves one girl picked, one
  // previewed before and one never touched.
  Tap(GirlObject((picked + 1) % 3));  // another girl first: the preview moves on
  Tap(GirlObject(picked));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kGirls[i].name);
    const bool front = i == picked;
    // The lookup by base type relies on TweenScale standing ahead of the position tweens in the
    // component list.
    auto* scale = GirlObject(i).GetComponent<engine::UITweener>();
    // The girl who was never tapped is expected to run backwards too: a preview sends back both
    // others, not just the last one shown.
    EXPECT_EQ(scale->direction(), front ? 1 : -1);
    EXPECT_EQ(GirlObject(i).GetComponent<engine::SpriteRenderer>()->sortingOrder, front ? 2 : 1);
    EXPECT_EQ(Plate(i).GetComponent<engine::SpriteRenderer>()->sortingOrder, front ? 3 : 1);
    EXPECT_EQ(Plate(i).activeSelf(), front);
    // With her own collider off, the girl in front takes no further taps, while her plate can.
    EXPECT_EQ(GirlObject(i).GetComponent<engine::BoxCollider2D>()->enabled(), !front);
  }
  EXPECT_EQ(Count("popup"), 2);
  EXPECT_EQ(game::GameManager::Instance()->SelectedCharacter, 0);  // only a preview
}

INSTANTIATE_TEST_SUITE_P(Girls, PreviewTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(kGirls[info.param].name); });

TEST_F(CharacterSelectionTest, ASecondTapOnThePreviewedGirlDoesNothing) {
  Tap(GirlObject(1));
  const float scaleAfterFirst = GirlObject(1).GetComponent<engine::TweenScale>()->tweenFactor();
  Tap(GirlObject(1));
  EXPECT_EQ(Count("popup"), 1);
  // A restarted tween would fall back to a smaller factor. The check is not for equality because
  // the tween may go on during the second tap's frames.
  EXPECT_GE(GirlObject(1).GetComponent<engine::TweenScale>()->tweenFactor(), scaleAfterFirst);
}

struct Confirmation {
  int girl;
  const char* log;
  std::vector<std::vector<bool>> played;  // position tweens, by girl and order
};

class ConfirmTest : public CharacterSelectionTest, public ::testing::WithParamInterface<Confirmation> {};

TEST_P(ConfirmTest, TapOnTheNamePlatePicksTheGirlAndOpensTheMapASecondLater) {
  const Confirmation& c = GetParam();
  // Puts some progress in the store first, so that a confirm which cleared or rewrote it would
  // show in the comparison of entries.
  engine::Settings().SetInt("dressUp", 1);
  const auto storedBefore = engine::Settings().Entries();
  Tap(GirlObject(c.girl));
  // Capturing starts after the preview, so the expected line can only come from the confirming
  // tap.
  engine::LogCapture log;
  Tap(Plate(c.girl));
  // Read after the tap's frames, so it may lie slightly later than the click itself; the checks at
  // 0.95 and 1.05 leave room for that.
  const double confirmed = engine::Clock().time;
  EXPECT_TRUE(log.contains(c.log));
  EXPECT_EQ(PlayedPositionTweens(), c.played);
  EXPECT_TRUE(In(Screen(), std::string(kGirls[c.girl].name) + "/name/Particle").activeSelf());
  // The stored number counts from 1, since 0 means nobody is picked: girl index 0 gives 1.
  EXPECT_EQ(game::GameManager::Instance()->SelectedCharacter, c.girl + 1);
  EXPECT_EQ(Count("click"), 1);
  EXPECT_EQ(engine::Settings().Entries(), storedBefore);  // the pick lives in memory only

  RunUntil(confirmed + 0.95);
  EXPECT_EQ(Stack().back(), GameState::CharacterSelectionScene);
  RunUntil(confirmed + 1.05);
  EXPECT_EQ(Stack().back(), GameState::LevelSelectionScene);
}

// The girls not picked leave on their first position tween, and the picked one plays her second.
// Sophia has only one, so when she is picked hers stays off: {false}, then {true, false} for Emma
// and for Olivia.
INSTANTIATE_TEST_SUITE_P(Girls, ConfirmTest,
                         ::testing::Values(Confirmation{0, "On Sophia click", {{false}, {true, false}, {true, false}}},
                                           Confirmation{1, "On Emma click", {{true}, {false, true}, {true, false}}},
                                           Confirmation{2, "On Olivia click", {{true}, {true, false}, {false, true}}}),
                         [](const auto& info) { return std::string(kGirls[info.param.girl].name); });

TEST_F(CharacterSelectionTest, TwoPicksWithinASecondOpenTheMapOnceForTheLastGirl) {
  Tap(GirlObject(0));
  Tap(Plate(0));
  RunUntil(engine::Clock().time + 0.4);
  Screen()->OnCharacterThreePress();  // she is on her way off, so straight to the operations
  Screen()->OnOliviaClick();
  // Long enough for both delays, due about 1 and 1.4 seconds after the first pick. A second push
  // would show as a fourth stack entry.
  RunUntil(engine::Clock().time + 3);
  EXPECT_EQ(game::GameManager::Instance()->SelectedCharacter, 3);
  EXPECT_EQ(Stack(), (game::NavigationStack{GameState::StartGameScene, GameState::CharacterSelectionScene,
                                            GameState::LevelSelectionScene}));
}

TEST_F(CharacterSelectionTest, TwoPicksInOneFrameStillOpenTheMapOnce) {
  // Both leave steps fall due in the same frame: the first to run must cancel the other.
  Screen()->OnCharacterOnePress();
  Screen()->OnSophiaClick();
  Screen()->OnCharacterTwoPress();
  Screen()->OnEmmaClick();
  RunUntil(engine::Clock().time + 3);
  EXPECT_EQ(game::GameManager::Instance()->SelectedCharacter, 2);
  EXPECT_EQ(Stack(), (game::NavigationStack{GameState::StartGameScene, GameState::CharacterSelectionScene,
                                            GameState::LevelSelectionScene}));
}

TEST_F(CharacterSelectionTest, BackReturnsToTheTitle) {
  Tap(GirlObject(1));
  // A preview without a confirm must not hold up the way back.
  engine::Input::FeedBackKey();
  Frame();
  EXPECT_EQ(Stack(), (game::NavigationStack{GameState::StartGameScene}));
}

}  // namespace

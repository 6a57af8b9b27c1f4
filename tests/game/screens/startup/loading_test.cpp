/*
 * Drives the loading screen through the real menu stack, with a simulated clock and a small
 * three-screen scene in place of the game's own. Showing the screen pushes its state and runs one
 * frame, after which the tests read the chosen sprite, the slide-in tween and the stack. Time
 * moves on through Frame and RunUntil, so delays are checked by sampling the stack just before and
 * just after the expected moment.
 */
#include "game/screens/startup/loading.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/tween/tweener.h"
#include "screens_test.h"

using game::GameState;
using game::Loading;

namespace {

// The picture starts at 10 by 10 with its tween disabled, so a sprite-sized picture and an enabled
// tween can come only from the screen itself.
constexpr const char* kScreens = R"(
  {"name": "Title", "components": [{"class": "BaseMenu", "state": "StartGameScene"}]},
  {"name": "Loading", "components": [{"class": "Loading", "state": "LoadingScene", "randomItem": "./Picture",
     "item": ["loading/loading_1", "loading/loading_2", "loading/loading_3"]}],
   "children": [{"name": "Picture", "position": [0, -2], "components": [
     {"class": "Image", "size": [10, 10]},
     {"class": "TweenPosition", "enabled": false, "from": [0, -2], "to": [0, 0], "duration": 0.5}]}]},
  {"name": "Select", "components": [{"class": "BaseMenu", "state": "CharacterSelectionScene"}]})";

class LoadingTest : public gametest::ScreensTest {
 protected:
  LoadingTest() { LoadMain(kScreens, {"Screens/Title", "Screens/Loading", "Screens/Select"}); }
  Loading* Screen() { return Shown<Loading>(GameState::LoadingScene); }
  engine::Image& Picture() { return *In(Screen(), "Picture").GetComponent<engine::Image>(); }
  void Show() {
    game::MenuManager::Instance()->PushMenu(GameState::LoadingScene);
    Frame();  // its start step
  }
  using Stack_ = game::NavigationStack;
};

TEST_F(LoadingTest, ShowsOneOfThePicturesAtItsOwnSizeAndSlidesItIn) {
  Show();
  ASSERT_TRUE(Picture().sprite);
  EXPECT_EQ(Picture().size.x, Picture().sprite->pixelSize().x);
  EXPECT_EQ(Picture().size.y, Picture().sprite->pixelSize().y);
  EXPECT_TRUE(In(Screen(), "Picture").GetComponent<engine::TweenPosition>()->enabled());
  // One second is twice the tween's 0.5 s duration, so the slide from y -2 to 0 has ended.
  RunUntil(engine::Clock().time + 1);
  EXPECT_FLOAT_EQ(In(Screen(), "Picture").transform().localPosition.y, 0);
}

TEST_F(LoadingTest, PicksEachPictureWithEqualChance) {
  Show();
  std::map<std::string, int> seen;
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) {
    Screen()->RandomItem();
    ++seen[Picture().sprite->name];
  }
  // A picture that was not drawn at all has no entry in the map, so the loop below would miss it.
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [name, count] : seen) {
    // The expected count is 1000 with a standard deviation of sqrt(3000 * 1/3 * 2/3), about 26, so
    // 880 to 1120 leaves little room for a chance failure.
    EXPECT_GT(count, kDraws / 3 - 120) << name;  // about five standard deviations
    EXPECT_LT(count, kDraws / 3 + 120) << name;
  }
}

TEST_F(LoadingTest, IgnoresTheBackKeyAndMovesOnAfterTwoAndAHalfSeconds) {
  Show();
  const double shown = engine::Clock().time;
  RunUntil(shown + 1);
  engine::Input::FeedBackKey();
  Frame();
  EXPECT_EQ(Stack(), (Stack_{GameState::StartGameScene, GameState::LoadingScene}));
  RunUntil(shown + 2.45);
  EXPECT_EQ(Stack().size(), 2u);
  RunUntil(shown + 2.55);
  EXPECT_EQ(Stack(), (Stack_{GameState::StartGameScene, GameState::LoadingScene, GameState::CharacterSelectionScene}));
  // Long enough for a repeating 2.5 s timer to fire again.
  RunUntil(shown + 6);
  EXPECT_EQ(Stack().size(), 3u);  // pushed once
}

TEST_F(LoadingTest, EveryShowingWaitsAfresh) {
  Show();
  // Past 2.5 s, so the first showing has already pushed the selection screen before the pop.
  RunUntil(engine::Clock().time + 2.6);
  game::MenuManager::Instance()->PopMenuToState(GameState::StartGameScene);
  Frame();
  RunUntil(engine::Clock().time + 1);
  Show();
  const double again = engine::Clock().time;
  RunUntil(again + 2.45);
  EXPECT_EQ(Stack().size(), 2u);
  RunUntil(again + 2.55);
  EXPECT_EQ(Stack().size(), 3u);
}

}  // namespace

/*
 * Drives the store screen through real frames and taps and checks the shopping list, the ticks,
 * the end sequence, the leave dialog and the PressListed command. The tests lean on one numbering:
 * list slots 2s and 2s+1 belong to shelf s, so a slot number gives both the shelf (slot / 2) and,
 * through numOne, the item to tap. OpenShop comes first, because the other helpers look things up
 * in the shown store. Timing checks read the engine clock, and stored values are read back from
 * the settings file.
 */
#include "game/minigames/shopping/shoping_area.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/tween/tweener.h"
#include "game/minigames/shopping/shopping_script.h"
#include "shopping_test.h"

using game::GameState;
using shoptest::kShelves;

namespace {

class ShopingAreaTest : public shoptest::ShoppingTest {
 protected:
  // A fresh store drawn after seeding the random source; the scene loads once per test, later
  // calls go back to the map and show the store again.
  void OpenShop(std::uint64_t seed = 1234) {
    // Open() adds and loads the scene, so it runs for the first store of a test. Later calls pop
    // to the map first, which lets a test such as the sixty-seed loop show the store again from
    // the same stack.
    if (!opened) {
      Open();
      opened = true;
    } else {
      game::MenuManager::Instance()->PopMenuToState(GameState::LevelSelectionScene);
      Frame();
    }
    // Seeding comes directly before the screen is shown, after Open() has done its own seeding and
    // run frames, so the list depends on this seed and not on earlier draws.
    engine::Random::Seed(seed);
    Show(GameState::ShopingArea);
  }
  // Looks at the whole parent chain, so an active object under an inactive parent counts as off.
  bool On(const std::string& path) { return In(Shop(), path).activeInHierarchy(); }
  // The picture list slot i shows.
  std::string SlotPicture(int i) {
    const auto& sprite = In(Shop(), "Grid/List/Slot" + std::to_string(i)).GetComponent<engine::Image>()->sprite;
    return sprite ? sprite->name : "";
  }
  // Played forward: under way or done.
  static bool Played(const engine::UITweener& tween) { return tween.enabled() || tween.tweenFactor() > 0; }
  // True from the moment the tick's scale tween starts, so a test need not wait out its 0.3 s.
  bool TickShown(int i) {
    return Played(*In(Shop(), "Grid/List/Slot" + std::to_string(i) + "/tick").GetComponent<engine::TweenScale>());
  }
  void FindAll() {
    for (int i = 0; i < 10; ++i) Find(i);
  }
  // Builds a new store from the file at each call, so a test sees what was really written and not
  // a value still held in memory.
  engine::SettingsStore OnDisk() { return engine::SettingsStore(settings.file()); }
  bool opened = false;
};

TEST_F(ShopingAreaTest, TheListHoldsTwoDifferentItemsOfEachShelfShowsThemAndHandsThemToTheCheckout) {
  std::set<std::pair<int, int>> bagPairs;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::LogCapture log;
    OpenShop(seed);
    const std::vector<int> list = Shop()->numOne;
    // Asserted, not just expected, because the loop below indexes up to 9.
    ASSERT_EQ(list.size(), 10u);
    for (int s = 0; s < 5; ++s) {
      // For shelf 3 these are slots 6 and 7.
      const int a = list[static_cast<std::size_t>(2 * s)], b = list[static_cast<std::size_t>(2 * s + 1)];
      EXPECT_NE(a, b) << kShelves[static_cast<std::size_t>(s)].name;
      for (int k : {a, b}) {
        EXPECT_GE(k, 0);
        EXPECT_LT(k, shoptest::Choices(s));
      }
      EXPECT_EQ(SlotPicture(2 * s), shoptest::ShelfPicture(s, a));
      EXPECT_EQ(SlotPicture(2 * s + 1), shoptest::ShelfPicture(s, b));
      // The pair keeps its order, so bags 0 then 2 and bags 2 then 0 count as two entries.
      if (s == 3) bagPairs.insert({a, b});
    }
    // In slot order from the moment the screen is created, and logged in that order.
    EXPECT_EQ(Manager().itemForCasher, list);
    // Other lines may be logged while the screen opens, so only those starting with the prefix are
    // kept; rfind with position 0 is a starts-with test.
    std::vector<std::string> values;
    for (const auto& line : log.lines())
      if (line.text.rfind("value : ", 0) == 0) values.push_back(line.text);
    ASSERT_EQ(values.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(values[i], "value : " + std::to_string(list[i]));
    EXPECT_EQ(Shop()->mainGameCounter, 0);
  }
  // The bag shelf has the fewest choices, so its second draw often has to be made again: every
  // ordered pair of two different bags turns up, and never a pair of the same bag.
  const auto bags = static_cast<std::size_t>(shoptest::Choices(3));
  // The set size alone proves both claims, since EXPECT_NE has already ruled out equal pairs:
  // three bags would give 3 * 2 = 6 ordered pairs.
  EXPECT_EQ(bagPairs.size(), bags * (bags - 1));
}

TEST_F(ShopingAreaTest, TheSecondDrawRepeatsUntilItDiffers) {
  OpenShop();
  std::set<int> seen;
  for (int n = 0; n < 300; ++n) {
    // The second argument is the first draw, which must not come back. With 3 and 1 the results
    // left are 0 and 2, and 300 draws make missing one of them practically impossible.
    const int k = Shop()->NumTwoGeneration(3, 1);
    EXPECT_NE(k, 1);
    seen.insert(k);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 2}));
}

TEST_F(ShopingAreaTest, TheSameSeedDrawsTheSameListAndAnotherSeedAnotherList) {
  OpenShop(77);
  const std::vector<int> first = Shop()->numOne;
  OpenShop(77);
  EXPECT_EQ(Shop()->numOne, first);
  bool differs = false;
  // One other seed could draw the same list by chance, so up to six are tried and the loop stops
  // at the first difference.
  for (std::uint64_t seed = 78; seed < 84 && !differs; ++seed) {
    OpenShop(seed);
    differs = Shop()->numOne != first;
  }
  EXPECT_TRUE(differs);
}

TEST_F(ShopingAreaTest, MusicOneStartsWithTheScreen) {
  OpenShop();
  ASSERT_FALSE(Sounds().empty());
  EXPECT_EQ(Sounds().back(), "music_game");
}

TEST_F(ShopingAreaTest, AListedItemIsTickedOffOnceAndAnItemNotListedChangesNothing) {
  OpenShop();
  const int wanted = Shop()->numOne[2];  // the first make-up item on the list
  const int other = Shop()->numOne[3];
  // Finds the lowest item number on the shelf that is not on the list: with 0 and 1 listed it
  // stops at 2, with 1 and 2 listed it stays at 0. It never goes past 2, so the shelf needs at
  // least three items.
  int notListed = 0;
  while (notListed == wanted || notListed == other) ++notListed;

  engine::LogCapture log;
  Tap(ShelfItem(1, notListed));
  EXPECT_TRUE(log.contains("numone : " + std::to_string(wanted) + " --- numTwo" + std::to_string(other)));
  EXPECT_FALSE(log.contains("correct hit "));
  EXPECT_EQ(Shop()->mainGameCounter, 0);
  EXPECT_EQ(Count("sparkle"), 0);

  Tap(ShelfItem(1, wanted));
  EXPECT_EQ(Shop()->mainGameCounter, 1);
  EXPECT_EQ(log.count(engine::LogLevel::Info, "correct hit "), 1);
  EXPECT_EQ(Count("sparkle"), 1);
  engine::GameObject& found = ShelfItem(1, wanted);
  EXPECT_FALSE(found.GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(found.FindChild("particleOne")->activeSelf());
  EXPECT_TRUE(Played(*found.GetComponent<engine::TweenScale>()));
  EXPECT_TRUE(TickShown(2));
  EXPECT_FALSE(TickShown(3));

  // Its collider is off, so more taps on it never count again.
  Tap(found);
  Tap(found);
  EXPECT_EQ(Shop()->mainGameCounter, 1);
  EXPECT_EQ(Count("sparkle"), 1);
}

TEST_F(ShopingAreaTest, EachShelfTicksItsOwnTwoSlots) {
  OpenShop();
  for (int slot = 0; slot < 10; ++slot) {
    Find(slot);
    // The inner loop checks the unticked slots as well: after slot 4, slots 0 to 4 must be ticked
    // and 5 to 9 must not.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(TickShown(i), i <= slot) << "after slot " << slot << ", slot " << i;
  }
  EXPECT_EQ(Shop()->mainGameCounter, 10);
}

TEST_F(ShopingAreaTest, TheEndButtonsAppearThreeAndAHalfSecondsAfterTheTenthHit) {
  OpenShop();
  engine::LogCapture log;
  for (int i = 0; i < 9; ++i) Find(i);
  EXPECT_FALSE(log.contains("Game End boy ..."));
  Find(9);
  const double tenth = engine::Clock().time - 1.0 / 60;  // the hit came with the release, a frame ago
  EXPECT_EQ(log.count(engine::LogLevel::Info, "Game End boy ..."), 1);
  // The checks sit 0.02 s either side of each moment, a little more than one frame of 1/60 s. The
  // end effect is due 1 s after the hit and gives way to the buttons at 3.5 s.
  RunUntil(tenth + 0.98);
  EXPECT_FALSE(On("End"));
  RunUntil(tenth + 1.02);
  EXPECT_TRUE(On("End"));
  EXPECT_TRUE(On("Grid"));
  RunUntil(tenth + 3.48);
  EXPECT_TRUE(On("End"));
  EXPECT_FALSE(On("Next"));
  EXPECT_FALSE(On("ToCash"));
  RunUntil(tenth + 3.52);
  EXPECT_FALSE(On("End"));
  EXPECT_FALSE(On("Grid"));
  EXPECT_TRUE(On("Next"));
  EXPECT_TRUE(On("ToCash"));
}

// One way out of the finished store. The name becomes the test's suffix, while button is the
// object's path under the shop, so the two may differ, as in CashCounter and ToCash.
struct EndButton {
  const char* name;
  const char* button;
  GameState goesTo;
};

class EndButtonTest : public ShopingAreaTest, public ::testing::WithParamInterface<EndButton> {};

TEST_P(EndButtonTest, StoresThatTheCheckoutIsOpenBeforeLeaving) {
  OpenShop();
  FindAll();
  // Just past the 3.5 s at which the buttons appear; before that they are inactive.
  RunUntil(engine::Clock().time + 3.6);
  EXPECT_EQ(OnDisk().GetInt("cashCounter"), 0);
  Tap(In(Shop(), GetParam().button));
  EXPECT_EQ(OnDisk().GetInt("cashCounter"), 1);
  // Leaving pushes the next screen on top of the store, so with Next the map stands in the stack
  // twice.
  EXPECT_EQ(Stack(), (game::NavigationStack{GameState::StartGameScene, GameState::LevelSelectionScene,
                                            GameState::ShopingArea, GetParam().goesTo}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, EndButtonTest,
                         ::testing::Values(EndButton{"Next", "Next", GameState::LevelSelectionScene},
                                           EndButton{"CashCounter", "ToCash", GameState::cashCounter}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopingAreaTest, TheBackDialogOpensOnceClosesWithNoAndLeavesWithYesStoringNothing) {
  OpenShop();
  engine::Input::FeedBackKey();
  Frame();
  EXPECT_TRUE(On("Dim"));
  EXPECT_TRUE(On("Dialog"));
  auto& slide = *In(Shop(), "Dialog").GetComponent<engine::TweenPosition>();
  // Half of the dialog's 0.4 s slide. A restart by the second back key would drop the factor below
  // the value kept here.
  RunUntil(engine::Clock().time + 0.2);
  const float halfway = slide.tweenFactor();
  EXPECT_GT(halfway, 0.3f);
  // Back again while it is open does nothing: the slide goes on.
  engine::Input::FeedBackKey();
  Frame();
  EXPECT_GT(slide.tweenFactor(), halfway);

  Shop()->No();
  EXPECT_FALSE(On("Dim"));
  EXPECT_FALSE(On("Dialog"));
  // The slide is back at its start, ready for the dialog to open again further down.
  EXPECT_EQ(slide.tweenFactor(), 0.0f);
  // Play goes on.
  Find(0);
  EXPECT_EQ(Shop()->mainGameCounter, 1);

  engine::Input::FeedBackKey();
  Frame();
  EXPECT_TRUE(On("Dialog"));
  Shop()->Yes();
  Frame();
  EXPECT_EQ(Stack(), (game::NavigationStack{GameState::StartGameScene, GameState::LevelSelectionScene}));
  EXPECT_EQ(OnDisk().GetInt("cashCounter"), 0);
  // The list stays with the game manager for the checkout.
  EXPECT_EQ(Manager().itemForCasher.size(), 10u);
}

TEST_F(ShopingAreaTest, PressListedTapsTheShelfItemShowingTheSlotsPicture) {
  EXPECT_EQ(game::PressListed({"0"}).status, runner::CommandResult::Status::Error);  // no store on show
  OpenShop();
  for (int slot = 0; slot < 10; ++slot) {
    const runner::CommandResult r = game::PressListed({std::to_string(slot)});
    ASSERT_EQ(r.status, runner::CommandResult::Status::Ok) << r.message;
    ASSERT_TRUE(r.tap);
    // Slot 7, for example, must lead to shelf 3 and the item number in numOne[7].
    engine::GameObject& wanted = ShelfItem(slot / 2, Shop()->numOne[static_cast<std::size_t>(slot)]);
    EXPECT_FLOAT_EQ(r.tap->x, engine::ScreenCentreOf(wanted).x) << slot;
    EXPECT_FLOAT_EQ(r.tap->y, engine::ScreenCentreOf(wanted).y) << slot;
  }
  // Covers one past the last slot, a negative number, a word and a number with trailing text; the
  // call without arguments follows.
  for (const char* bad : {"10", "-1", "one", "1x"})
    EXPECT_EQ(game::PressListed({bad}).status, runner::CommandResult::Status::Error) << bad;
  EXPECT_EQ(game::PressListed({}).status, runner::CommandResult::Status::Error);
}

}  // namespace

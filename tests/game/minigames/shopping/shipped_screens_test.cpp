// The store and the checkout as the game ships them: the main scene with its screen files and
// the item table, played through the screens' own buttons. What is checked here lives in the
// scene files' numbers: the belt never shows a gap, the beam meets only items, no two shelf items
// share a tap.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweener.h"
#include "game/game_classes.h"
#include "game/minigames/shopping/railer.h"
#include "shopping_test.h"

using game::GameState;

namespace {

constexpr float kBeltLeft = -6.4f, kBeltRight = 1.6f;  // the belt shows from the screen's edge to its roller

class ShippedScreensTest : public shoptest::ShoppingTest {
 protected:
  ShippedScreensTest() {
    game::RegisterGameClasses();
    engine::SceneManager::SetBuildOrder(std::filesystem::path(DAZZLE_ASSETS_DIR) / "scenes", {"main"});
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow("main"));
    Frame();
    game::MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
    Frame();
  }
  void ShowTill(const std::vector<int>& list) {
    Manager().itemForCasher = list;
    Show(GameState::cashCounter);
  }
  engine::GameObject& TillPart(const std::string& path) { return In(Till(), path); }
  bool ItemRiding() { return TillPart("Item").GetComponent<engine::TweenPosition>()->enabled(); }
};

TEST_F(ShippedScreensTest, TheBeltRunsWithEachItemNeverShowsAGapAndWrapsOnlyAtRest) {
  ShowTill({3, 1, 4, 0, 3, 2, 2, 0, 1, 3});
  game::Railer& belt = *TillPart("Belt").GetComponent<game::Railer>();
  engine::GameObject* rails[] = {belt.Rail1.get(), belt.Rail2.get()};
  float last[2] = {rails[0]->transform().localPosition.x, rails[1]->transform().localPosition.x};
  int wraps = 0, frames = 0;
  // One frame of the belt: the two segments cover the belt's window, and a segment only jumps
  // behind the other while the belt rests.
  auto check = [&] {
    Frame();
    ++frames;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 2; ++i) {
      const engine::Bounds box = rails[i]->GetComponent<engine::SpriteRenderer>()->bounds();
      lo = std::min(lo, box.min().x);
      hi = std::max(hi, box.max().x);
      const float x = rails[i]->transform().localPosition.x;
      if (std::abs(x - last[i]) > 1000) {
        ++wraps;
        EXPECT_EQ(belt.t, 0) << "frame " << frames;
      }
      last[i] = x;
    }
    const engine::Bounds a = rails[0]->GetComponent<engine::SpriteRenderer>()->bounds();
    const engine::Bounds b = rails[1]->GetComponent<engine::SpriteRenderer>()->bounds();
    // Joined without a gap, and together over the whole window.
    EXPECT_LT(std::max(a.min().x, b.min().x), std::min(a.max().x, b.max().x) + 1e-3f) << "frame " << frames;
    EXPECT_LT(lo, kBeltLeft) << "frame " << frames;
    EXPECT_GT(hi, kBeltRight) << "frame " << frames;
  };
  for (int item = 0; item < 10; ++item) {
    SCOPED_TRACE("item " + std::to_string(item));
    // The ride and the belt's move end together (within a few frames).
    while (ItemRiding()) check();
    int settle = 0;
    while (belt.t != 0 && settle < 10) {
      check();
      ++settle;
    }
    EXPECT_LT(settle, 4);
    // The scan button fires the beam; 3.5 s after it touches the item the next one sets off.
    Tap(TillPart("Scanner/LaserButton"));
    const int count = Manager().CashCounter;
    for (int n = 0; n < 60 * 5 && Manager().CashCounter == count; ++n) check();
    EXPECT_EQ(Manager().CashCounter, count + 1);
  }
  EXPECT_GE(wraps, 4);  // ten rides of 570 units are more than four segments
  EXPECT_TRUE(TillPart("Card").activeSelf());
  EXPECT_FALSE(TillPart("Scanner/LaserButton").activeInHierarchy()) << "the scan button goes with the scanner";
}

TEST_F(ShippedScreensTest, TheCounterHeartsFillOnePerScannedItemAndNoButtonStandsOnOne) {
  ShowTill({0, 1, 2, 3, 0, 1, 0, 1, 2, 3});
  ASSERT_EQ(Till()->hearts.size(), 10u);
  auto filled = [&] {
    int n = 0;
    for (const auto& heart : Till()->hearts) n += heart->activeInHierarchy() ? 1 : 0;
    return n;
  };
  // Every place of the row, and every button of the till by its picture and by the box its taps land in.
  std::vector<engine::Bounds> places;
  for (int i = 0; i < 10; ++i)
    places.push_back(TillPart("Hearts/Heart" + std::to_string(i)).GetComponent<engine::SpriteRenderer>()->bounds());
  for (const char* button : {"Scanner/LaserButton", "NextButton/Button", "BackButton"}) {
    SCOPED_TRACE(button);
    engine::GameObject& b = TillPart(button);
    for (std::size_t i = 0; i < places.size(); ++i) {
      EXPECT_FALSE(places[i].Overlaps2D(b.GetComponent<engine::SpriteRenderer>()->bounds())) << "heart " << i;
      EXPECT_FALSE(places[i].Overlaps2D(b.GetComponent<engine::BoxCollider2D>()->bounds())) << "heart " << i;
    }
  }
  // Left to right, one after another.
  for (std::size_t i = 1; i < places.size(); ++i) EXPECT_LT(places[i - 1].max().x, places[i].min().x) << i;
  EXPECT_EQ(filled(), 0);
  for (int item = 0; item < 10; ++item) {
    SCOPED_TRACE("item " + std::to_string(item));
    while (ItemRiding()) Frame();
    Tap(TillPart("Scanner/LaserButton"));
    const int count = Manager().CashCounter;
    for (int n = 0; n < 60 * 5 && Manager().CashCounter == count; ++n) {
      Frame();
      ASSERT_EQ(filled(), Manager().CashCounter);
    }
    EXPECT_EQ(filled(), item + 1);
    // The first ones are the full ones.
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(Till()->hearts[static_cast<std::size_t>(i)]->activeSelf(), i <= item) << "heart " << i;
  }
}

TEST_F(ShippedScreensTest, TheLeaveDialogNeverSetsOffTheScanner) {
  ShowTill({0, 1, 2, 3, 0, 1, 0, 1, 2, 3});
  engine::LogCapture log;
  while (ItemRiding()) Frame();
  Tap(TillPart("Scanner/LaserButton"));  // the beam is out when the dialog comes
  engine::Input::FeedBackKey();
  RunUntil(engine::Clock().time + 2);
  EXPECT_TRUE(TillPart("LeaveDialog").activeSelf());
  EXPECT_EQ(log.count(engine::LogLevel::Info, " is hit with "), 1) << "only the item";
  EXPECT_EQ(log.count(engine::LogLevel::Info, "Item is hit with Laser"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(ShippedScreensTest, EveryShelfItemTakesItsOwnTapsAndShowsTheListsPicture) {
  Show(GameState::ShopingArea);
  std::vector<engine::GameObject*> items;
  for (std::size_t s = 0; s < shoptest::kShelves.size(); ++s)
    for (int k = 0; k < shoptest::Choices(s); ++k) items.push_back(&ShelfItem(static_cast<int>(s), k));
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j)
      EXPECT_FALSE(items[i]->GetComponent<engine::BoxCollider2D>()->bounds().Overlaps2D(
          items[j]->GetComponent<engine::BoxCollider2D>()->bounds()))
          << items[i]->Path() << " and " << items[j]->Path();
  // Each slot shows the picture of the item it asks for; a tap on that item ticks it.
  for (int slot = 0; slot < 10; ++slot) {
    engine::GameObject& wanted = ShelfItem(slot / 2, Shop()->numOne[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(In(Shop(), "Grid/List/Slot" + std::to_string(slot)).GetComponent<engine::Image>()->sprite.get(),
              wanted.GetComponent<engine::SpriteRenderer>()->sprite.get());
    Tap(wanted);
    EXPECT_EQ(Shop()->mainGameCounter, slot + 1);
  }
}

// A tap on an item the list does not ask for counts nothing and shakes that item; a listed one
// grows instead of shaking.
TEST_F(ShippedScreensTest, AnItemNotOnTheListShakesAndCountsNothing) {
  Show(GameState::ShopingArea);
  const auto listed = [&](int shelf, int k) {
    return Shop()->numOne[static_cast<std::size_t>(2 * shelf)] == k ||
           Shop()->numOne[static_cast<std::size_t>(2 * shelf + 1)] == k;
  };
  int wrong = 0;
  while (listed(0, wrong)) ++wrong;
  engine::GameObject& item = ShelfItem(0, wrong);
  ASSERT_NE(item.GetComponent<engine::TweenRotation>(), nullptr) << "a shelf item has a shake";
  ASSERT_FALSE(item.GetComponent<engine::TweenRotation>()->enabled());
  Tap(item);
  EXPECT_EQ(Shop()->mainGameCounter, 0);
  EXPECT_TRUE(item.GetComponent<engine::TweenRotation>()->enabled()) << "it shakes";
  EXPECT_TRUE(item.GetComponent<engine::BoxCollider2D>()->enabled()) << "and still takes taps";
  engine::GameObject& right = ShelfItem(0, Shop()->numOne[0]);
  Tap(right);
  EXPECT_EQ(Shop()->mainGameCounter, 1);
  EXPECT_FALSE(right.GetComponent<engine::TweenRotation>()->enabled());
}

}  // namespace

namespace {

// The shipped screens on a copy of the scene files whose shop table has one more row.
class ShopTableRowTest : public shoptest::ShoppingTest {
 protected:
  void LoadWith(const char* list, const nlohmann::json& row) {
    game::RegisterGameClasses();
    engine::SceneManager::SetBuildOrder(gametest::ScenesWithRow(temp / "copy", "shopping.json", list, row), {"main"});
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main"));
    Frame();
    game::MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
    Frame();
  }
  void ShowTill(const std::vector<int>& list) {
    Manager().itemForCasher = list;
    Show(GameState::cashCounter);
  }
  // The store drawn afresh after seeding the random source.
  void ShowShop(std::uint64_t seed) {
    game::MenuManager::Instance()->PopMenuToState(GameState::LevelSelectionScene);
    Frame();
    engine::Random::Seed(seed);
    Show(GameState::ShopingArea);
  }
};

TEST_F(ShopTableRowTest, AFourthBagRowStandsOnTheShelfIsDrawnIntoTheListAndRidesTheBelt) {
  nlohmann::json bag = shoptest::ShopRows().at("bags").back();
  bag["name"] = "3";
  bag["item"] = "star clutch";
  // Pictures of other rows, so that the new one is told apart on the list and at the till.
  bag["sprite"] = "shop/gift_1";
  bag["belt"] = "shop/belt_gift_1";
  bag["monitor"] = "shop/monitor_gift_1";
  bag["y"] = -3.2;
  ASSERT_NO_FATAL_FAILURE(LoadWith("bags", bag));

  std::set<int> drawn;
  int listedAt = -1;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    ShowShop(seed);
    ASSERT_NE(Shop(), nullptr);
    EXPECT_EQ(Shop()->bagGrid.size(), 4u);
    ASSERT_EQ(Shop()->numOne.size(), 10u);
    for (std::size_t slot : {6u, 7u}) {
      const int k = Shop()->numOne[slot];
      drawn.insert(k);
      if (k == 3 && listedAt < 0) {
        listedAt = static_cast<int>(slot);
        EXPECT_EQ(In(Shop(), "Grid/List/Slot" + std::to_string(slot)).GetComponent<engine::Image>()->sprite->name,
                  "shop/gift_1");
        EXPECT_TRUE(In(Shop(), "Grid/Bags/3").activeInHierarchy()) << "the new bag stands on the shelf";
        // The checkout takes the same list and puts the new bag's belt picture on the belt.
        const std::vector<int> list = Shop()->numOne;
        ShowTill(list);
        EXPECT_EQ(Till()->itemPreset.at(slot)->name, "shop/belt_gift_1");
        EXPECT_EQ(Till()->monitorPreset.at(slot)->name, "shop/monitor_gift_1");
      }
    }
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
  EXPECT_GE(listedAt, 6);
}

}  // namespace

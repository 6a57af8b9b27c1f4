/*
 * Drives the checkout of the shopping game through simulated frames and checks the belt pictures,
 * the timetable of a scan, the count to ten, the payment and the leave dialog. The fixture goes
 * through the store first, because the till works from the list drawn there. A scan is a laser
 * press followed by a wait for the log line of the contact, and later checks are timed from that
 * moment. The payment tests first play all ten scans, since the card shows only after the tenth.
 */
#include "game/minigames/shopping/cash_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/tween/tweener.h"
#include "game/minigames/shopping/cash_counter_hit.h"
#include "shopping_test.h"

using game::GameState;

namespace {

class CashCounterTest : public shoptest::ShoppingTest {
 protected:
  // The store first (it draws the list), then straight on to the checkout.
  void OpenTill(std::uint64_t seed = 1234) {
    // A repeat call in the same test goes back to the level selection and reseeds just before the
    // store is shown, so the draw does not depend on random numbers used up by the earlier visit.
    if (opened) {
      game::MenuManager::Instance()->PopMenuToState(GameState::LevelSelectionScene);
      Frame();
      engine::Random::Seed(seed);
    } else {
      Open(seed);
      opened = true;
    }
    Show(GameState::ShopingArea);
    list = Shop()->numOne;
    Show(GameState::cashCounter);
  }
  bool On(const std::string& path) { return In(Till(), path).activeInHierarchy(); }
  engine::GameObject& Item() { return In(Till(), "Item"); }
  std::string ItemPicture() {
    const auto& s = Item().GetComponent<engine::Image>()->sprite;
    return s ? s->name : "";
  }
  game::CashCounterHit& Hit() { return *In(Till(), "Scanner/Laser").GetComponent<game::CashCounterHit>(); }
  // Presses the laser and holds it down until the item is touched; the time of the contact.
  double ScanNow() {
    // Counted before the press, so that a contact already in the log does not end the wait. Tests
    // that call this several times without clearing the log depend on it.
    const int before = log.count(engine::LogLevel::Info, " is hit with Laser");
    Till()->LaserPress();
    const bool touched =
        RunUntilTrue([&] { return log.count(engine::LogLevel::Info, " is hit with Laser") > before; }, 2);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // Without a contact the returned time is merely when the wait gave up.
    EXPECT_TRUE(touched);
    const double at = engine::Clock().time;
    Till()->LaserRelease();
    return at;
  }
  // Waits for the item to arrive under the scanner, scans it and waits for the next one.
  void ScanOne() {
    // A disabled position tween means the item has come to rest. If it never does, ASSERT leaves
    // only this helper and the calling test goes on.
    ASSERT_TRUE(RunUntilTrue([&] { return !Item().GetComponent<engine::TweenPosition>()->enabled(); }, 3));
    log.clear();
    const double at = ScanNow();
    // Just past the 3.5 s at which the count goes up and the next item sets off.
    RunUntil(at + 3.55);
  }
  int Scans() const { return Count("success"); }

  std::vector<int> list;
  engine::LogCapture log;
  bool opened = false;
};

TEST_F(CashCounterTest, TheBeltAndMonitorPicturesFollowTheShoppingListSlotBySlot) {
  for (std::uint64_t seed : {3u, 1234u, 99u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    OpenTill(seed);
    ASSERT_EQ(Manager().itemForCasher, list);
    for (int i = 0; i < 10; ++i) {
      const int k = list[static_cast<std::size_t>(i)];
      // Two slots belong to each shelf, so i / 2 is the shelf and the list value picks the item on
      // it: slots 6 and 7 both look at shelf 3.
      EXPECT_EQ(Till()->itemPreset[static_cast<std::size_t>(i)]->name, shoptest::ShelfPicture(i / 2, k)) << i;
      EXPECT_EQ(Till()->monitorPreset[static_cast<std::size_t>(i)]->name, shoptest::MonitorPicture(i / 2, k)) << i;
    }
  }
}

TEST_F(CashCounterTest, SetUpPlaysMusicTwoPointsAtTheLaserAndPutsTheFirstItemOnTheBelt) {
  OpenTill();
  EXPECT_EQ(Sounds().back(), "camera");  // track 2 of this scene's music
  EXPECT_EQ(Manager().CashCounter, 0);
  EXPECT_EQ(ItemPicture(), shoptest::ShelfPicture(0, list[0]));
  EXPECT_TRUE(Item().GetComponent<engine::TweenPosition>()->enabled());
  EXPECT_TRUE(In(Till(), "Hand").GetComponent<engine::TweenPosition>()->enabled());
  EXPECT_FALSE(On("Monitor"));
  EXPECT_FALSE(On("Price"));
  // The item takes its picture's own size.
  const auto* picture = Item().GetComponent<engine::Image>()->sprite.get();
  EXPECT_EQ(Item().GetComponent<engine::Image>()->size.x, picture->pixelSize().x);
}

// The checks sit 0.02 s before and after each due time, a little over one frame of 1/60 s, so a
// step that comes two frames late fails. The due times are 1.5 s for the success count, 3.5 s for
// the next item and 5 s for clearing the bag.
TEST_F(CashCounterTest, TheScanKeepsItsTimetableFromTheContact) {
  OpenTill();
  ASSERT_TRUE(RunUntilTrue([&] { return !Item().GetComponent<engine::TweenPosition>()->enabled(); }, 3));
  const double contact = ScanNow();
  EXPECT_TRUE(log.contains("Item is hit with Laser"));
  // Priced at once, with the first price; the bagging pictures and the monitor show.
  EXPECT_TRUE(On("Price"));
  EXPECT_EQ(In(Till(), "Price").GetComponent<engine::Text>()->text, "$1.00");
  for (const char* shown : {"BagBack", "BagFront", "Monitor"}) EXPECT_TRUE(On(shown)) << shown;
  EXPECT_EQ(Hit().temp.get(), &Item());

  RunUntil(contact + 1.48);
  EXPECT_EQ(Scans(), 0);
  EXPECT_TRUE(Hit().GetComponent<engine::BoxCollider2D>()->enabled());
  RunUntil(contact + 1.52);
  EXPECT_EQ(Scans(), 1);
  EXPECT_FALSE(Hit().GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(Item().GetComponent<engine::Animator>()->enabled());  // into the bag

  RunUntil(contact + 3.48);
  EXPECT_EQ(Manager().CashCounter, 0);
  RunUntil(contact + 3.52);
  EXPECT_EQ(Manager().CashCounter, 1);
  EXPECT_TRUE(Hit().GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_FALSE(Item().GetComponent<engine::Animator>()->enabled());
  EXPECT_TRUE(On("BagSparkle"));
  EXPECT_FALSE(On("Price"));  // the next item is made ready
  EXPECT_FALSE(On("Monitor"));
  EXPECT_EQ(ItemPicture(), shoptest::ShelfPicture(0, list[1]));
  // Back at the start of the belt and riding again; the roller turned.
  EXPECT_LT(Item().transform().localPosition.x, -5.5f);
  EXPECT_TRUE(Item().GetComponent<engine::TweenPosition>()->enabled());
  EXPECT_TRUE(In(Till(), "Roller").GetComponent<engine::TweenPosition>()->enabled());

  RunUntil(contact + 4.98);
  EXPECT_TRUE(On("BagBack"));
  RunUntil(contact + 5.02);
  for (const char* gone : {"BagSparkle", "BagBack", "BagFront", "Monitor"}) EXPECT_FALSE(On(gone)) << gone;
}

TEST_F(CashCounterTest, SeveralContactsWithinThePricingMakeOneScan) {
  OpenTill();
  ASSERT_TRUE(RunUntilTrue([&] { return !Item().GetComponent<engine::TweenPosition>()->enabled(); }, 3));
  const double contact = ScanNow();
  // The laser lets go and touches the item twice more before the beep.
  RunUntil(contact + 0.4);
  ScanNow();
  RunUntil(contact + 0.9);
  ScanNow();
  EXPECT_EQ(log.count(engine::LogLevel::Info, "Item is hit with Laser"), 3);
  // Long enough to expose a second scan: one begun by a contact as late as 1.5 s would have raised
  // the count by 5 s.
  RunUntil(contact + 6);
  EXPECT_EQ(Scans(), 1);
  EXPECT_EQ(Manager().CashCounter, 1);
}

TEST_F(CashCounterTest, TheCountRunsToTenAndTheCardArrivesAfterTheTenth) {
  OpenTill();
  std::vector<int> counts;
  std::vector<std::string> prices;
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(On("Card"));
    EXPECT_EQ(ItemPicture(), shoptest::ShelfPicture(i / 2, list[static_cast<std::size_t>(i)])) << i;
    ScanOne();
    // The price is already hidden here, but its text still holds the amount of the item just
    // scanned.
    prices.push_back(In(Till(), "Price").GetComponent<engine::Text>()->text);
    counts.push_back(Manager().CashCounter);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(prices.back(), "$10.00");
  EXPECT_EQ(Scans(), 10);
  EXPECT_TRUE(log.contains("Level is COmplete ..."));
  // The scanner is gone, so nothing more can be scanned; the card comes in.
  EXPECT_FALSE(On("Scanner"));
  EXPECT_FALSE(On("Monitor"));
  EXPECT_FALSE(On("Price"));
  EXPECT_TRUE(On("Card"));
  EXPECT_TRUE(In(Till(), "Card").GetComponent<engine::TweenPosition>()->enabled());
}

TEST_F(CashCounterTest, TheHintHandGoesWithTheFirstLaserPressAndStaysAway) {
  OpenTill();
  EXPECT_TRUE(On("Hand"));
  Tap(In(Till(), "LaserButton"));
  EXPECT_FALSE(On("Hand"));
  ScanOne();
  EXPECT_FALSE(On("Hand"));
}

class PaymentTest : public CashCounterTest {
 protected:
  // Ends 3.55 s after the tenth contact, with the card visible but still sliding in and its
  // collider off, so a test that taps it must wait for the collider first.
  void PayReady() {
    OpenTill();
    for (int i = 0; i < 10; ++i) ScanOne();
    ASSERT_TRUE(On("Card"));
  }
  engine::GameObject& Card() { return In(Till(), "Card"); }
};

TEST_F(PaymentTest, TheCardTakesOneTapAndOnlyAfterItsHighlight) {
  PayReady();
  // Still coming in: its collider is off, so a tap does not reach it.
  EXPECT_FALSE(Card().GetComponent<engine::BoxCollider2D>()->enabled());
  Tap(Card());
  EXPECT_FALSE(log.contains("OnCreditCardButtonPress"));
  ASSERT_TRUE(RunUntilTrue([&] { return Card().GetComponent<engine::BoxCollider2D>()->enabled(); }, 1));
  // Picked by position among the card's scale tweens: index 1 is the highlight and index 2, used
  // in the next test, the final settling. Reordering the card's scale tweens would shift these.
  const auto scales = Card().GetComponents<engine::TweenScale>();
  EXPECT_TRUE(scales[1]->enabled());  // the highlight

  Tap(Card());
  EXPECT_EQ(log.count(engine::LogLevel::Info, "OnCreditCardButtonPress"), 1);
  EXPECT_FALSE(scales[1]->enabled());
  EXPECT_FALSE(Card().GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(Card().GetComponent<engine::SpriteRenderer>()->sprite->name, "ui/heart");
  EXPECT_TRUE(Card().GetComponent<engine::Animator>()->enabled());
  EXPECT_EQ(Count("popup"), 1);
  Tap(Card());
  EXPECT_EQ(log.count(engine::LogLevel::Info, "OnCreditCardButtonPress"), 1);
  EXPECT_EQ(Count("popup"), 1);
}

TEST_F(PaymentTest, PaidAfterTheSwipeAndNextTwoAndAQuarterSecondsAfterTheTap) {
  PayReady();
  ASSERT_TRUE(RunUntilTrue([&] { return Card().GetComponent<engine::BoxCollider2D>()->enabled(); }, 1));
  Tap(Card());
  // Leaving this frame of 0.0167 s in would use up most of the 0.02 s margin in the checks below,
  // which surround 1.05 s and 2.25 s.
  const double tap = engine::Clock().time - 1.0 / 60;  // the tap landed with the release
  RunUntil(tap + 1.03);
  EXPECT_FALSE(On("Paid"));
  EXPECT_TRUE(Card().GetComponent<engine::Animator>()->enabled());
  RunUntil(tap + 1.07);
  EXPECT_TRUE(On("Paid"));
  EXPECT_FALSE(Card().GetComponent<engine::Animator>()->enabled());
  // The last scale starts from wherever the swipe left the card.
  auto* settle = Card().GetComponents<engine::TweenScale>()[2];
  EXPECT_TRUE(settle->enabled());
  RunUntil(tap + 2.23);
  EXPECT_FALSE(On("Next"));
  RunUntil(tap + 2.27);
  EXPECT_TRUE(On("Next"));
  Tap(In(Till(), "Next"));
  // Next pushes the map on top of the stack instead of popping back to it, so the store and
  // checkout stay below; the dialog's Yes leaves only two entries.
  EXPECT_EQ(Stack().back(), GameState::LevelSelectionScene);
  EXPECT_EQ(Stack().size(), 5u);  // title, map, store, checkout, map
}

TEST_F(CashCounterTest, BackRestartsTheDialogsSlideNoClosesItAndYesPopsToTheMap) {
  OpenTill();
  engine::Input::FeedBackKey();
  Frame();
  EXPECT_TRUE(On("Dim"));
  EXPECT_TRUE(On("Dialog"));
  auto& slide = *In(Till(), "Dialog").GetComponent<engine::TweenPosition>();
  RunUntil(engine::Clock().time + 0.2);
  // The slide must be well under way before the second key press, otherwise the drop below 0.1
  // would not prove a restart.
  EXPECT_GT(slide.tweenFactor(), 0.3f);
  engine::Input::FeedBackKey();
  Frame();
  EXPECT_LT(slide.tweenFactor(), 0.1f);  // its entry started again
  Till()->No();
  EXPECT_FALSE(On("Dim"));
  EXPECT_FALSE(On("Dialog"));
  engine::Input::FeedBackKey();
  Frame();
  Till()->Yes();
  Frame();
  EXPECT_EQ(Stack(), (game::NavigationStack{GameState::StartGameScene, GameState::LevelSelectionScene}));
}

}  // namespace

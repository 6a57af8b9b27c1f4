// Plays the store and the checkout with the real program, headless: from the level map (with the
// progress of a finished photo shoot) through finding all ten listed items, scanning them and
// paying, back to a map where every mini-game is open. The script finds the items by the pictures
// on the list (press-listed), so it never needs to know the draw; the draw itself repeats with the
// seed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "png_file.h"
#include "run_program.h"
#include "scene_copies.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

using e2e::Outcome;
using e2e::Png;
using e2e::ReadPng;

// The list slots on the screen (centres, pixels), as the store's table lays them out.
constexpr int kColumns[] = {1076, 1198};
constexpr int kRows[] = {178, 282, 386, 490, 594};

class ShoppingFlowTest : public ::testing::Test {
 protected:
  ShoppingFlowTest() {
    fs::create_directories(temp / "data");
    // What a player has stored after the photo shoot: the shopping is open, the checkout not yet.
    std::ofstream(temp / "data" / "prefs.json")
        << R"({"RateUs": 1, "TermsShown": 1, "userConsent": 1, "makeUp": 1, "dressUp": 1, "isMakeUpDone": 1,
              "photoShot": 1, "isGirlSet": 0, "shopingStore": 1, "cashCounter": 0})";
  }
  Outcome Play(const std::string& script, const std::string& seed) {
    return e2e::RunProgram({"--data-dir", (temp / "data").string(), "--shots-dir", (temp / "shots").string(),
                            "--headless", "--scene", "main", "--seed", seed, "--script", script},
                           temp.path());
  }
  // The list as the store logs it when it draws: ten "value : N" lines.
  static std::vector<std::string> Drawn(const std::string& log) {
    std::vector<std::string> out;
    for (std::size_t at = log.find("value : "); at != std::string::npos; at = log.find("value : ", at + 1))
      out.push_back(log.substr(at, log.find('\n', at) - at));
    return out;
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  Png Shot(const char* name) {
    Png png;
    EXPECT_TRUE(ReadPng(temp / "shots" / name, png)) << name;
    EXPECT_EQ(png.width, 1280u);
    EXPECT_EQ(png.height, 720u);
    return png;
  }
  // Pixels in a box for which the test holds.
  template <class F>
  static int Pixels(Png& png, int x0, int y0, int x1, int y1, F test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = png.at(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
        if (test(p[0], p[1], p[2])) ++n;
      }
    return n;
  }
  std::string Fixture(const char* name) const { return std::string(DAZZLE_TEST_FIXTURES) + "/" + name; }

  engine::testing::ScopedTempFolder temp;
};

TEST_F(ShoppingFlowTest, TenFoundTenScannedPaidAndEveryGameOpen) {
  const Outcome r = Play(Fixture("shopping_flow.txt"), "7");
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 6000 ? r.err.size() - 6000 : 0);
  const std::size_t map = r.err.find("shot map.png");
  ASSERT_NE(map, std::string::npos);
  const std::string played = r.err.substr(0, map), after = r.err.substr(map);
  EXPECT_EQ(Drawn(played).size(), 10u);
  EXPECT_EQ(Count(played, "info: correct hit "), 10);
  EXPECT_EQ(Count(played, "info: Game End boy ..."), 1);
  EXPECT_EQ(Count(played, "info: Item is hit with Laser"), 10);
  EXPECT_EQ(Count(played, " is hit with "), 10);  // the beam met nothing but the items
  EXPECT_EQ(Count(played, "info: Level is COmplete ..."), 1);
  EXPECT_EQ(Count(played, "info: OnCreditCardButtonPress"), 1);

  // Back on the map every button took its tap.
  for (const char* click : {"CashCounterSceneClick", "ShopingStoreSceneClick", "MakeUpSceneClick",
                            "PhotoShopSceneClick", "DressUpSceneClick"})
    EXPECT_NE(after.find(std::string("info: ") + click), std::string::npos) << click;
  const Outcome stored = e2e::RunProgram({"--data-dir", (temp / "data").string(), "--print-settings"}, temp.path());
  EXPECT_NE(stored.out.find("cashCounter=1\n"), std::string::npos) << stored.out;

  // Every slot of the list shows a picture to find.
  Png shelves = Shot("shelves.png");
  for (int x : kColumns)
    for (int y : kRows)
      EXPECT_GT(Pixels(shelves, x - 40, y - 40, x + 40, y + 40, [](int r, int g, int b) { return r + g + b < 600; }),
                600)
          << "slot at " << x << "," << y;
  // While the item rides the belt moves with it (its front edge shows the ridges moved on); the
  // red beam is on only while it scans.
  const auto red = [](int r, int g, int b) { return r > g + 60 && r > b + 40; };
  Png riding = Shot("riding.png");
  Png scanning = Shot("scanning.png");
  EXPECT_LT(Pixels(riding, 610, 310, 750, 450, red), 50);
  EXPECT_GT(Pixels(scanning, 610, 310, 750, 450, red), 800);
  EXPECT_GT(e2e::Changed(riding, scanning, 0, 500, 560, 540), 800) << "the belt did not move";
  // The green paid badge where the card was.
  Png paid = Shot("paid.png");
  EXPECT_GT(Pixels(paid, 440, 130, 640, 330, [](int r, int g, int) { return g > r + 60; }), 10000);
  // The end effect covers the shelves.
  Png end = Shot("end_effect.png");
  EXPECT_GT(e2e::Changed(shelves, end, 400, 270, 880, 390), 20000);
}

TEST_F(ShoppingFlowTest, TheSeedRepeatsTheDraw) {
  std::ofstream(temp / "to_the_shelves.txt") << "wait 1\npress StartGameScene.OnPlayButtonPress\nwait 3\n"
                                                "press CharacterSelectionScene.OnCharacterOnePress\nwait 0.5\n"
                                                "press CharacterSelectionScene.OnSophiaClick\nwait 2\n"
                                                "press LevelSelectionScene.ShopingStoreSceneClick\nwait 0.5\n"
                                                "expect-screen ShopingArea\nquit\n";
  const std::string script = (temp / "to_the_shelves.txt").string();
  const Outcome first = Play(script, "7");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::vector<std::string> list = Drawn(first.err);
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(Drawn(Play(script, "7").err), list);
  bool another = false;
  for (const char* seed : {"8", "9", "10", "11"}) another = another || Drawn(Play(script, seed).err) != list;
  EXPECT_TRUE(another);
}

// The demo tour goes on from the photo shoot through the store and the checkout to the open map.
TEST_F(ShoppingFlowTest, TheDemoTourPlaysThroughTheStoreAndTheCheckout) {
  fs::remove(temp / "data" / "prefs.json");  // the tour starts from a fresh install
  const Outcome r = e2e::RunProgram({"--data-dir", (temp / "data").string(), "--shots-dir", (temp / "shots").string(),
                                     "--headless", "--script", std::string(DAZZLE_ASSETS_DIR) + "/scripts/demo.txt"},
                                    temp.path());
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 6000 ? r.err.size() - 6000 : 0);
  EXPECT_EQ(Count(r.err, "info: Item is hit with Laser"), 10);
  for (const char* shot : {"31_shop_shelves_and_list.png", "32_shop_all_found.png", "34_checkout_scanning.png",
                           "37_checkout_paid.png", "38_level_map_all_open.png"})
    EXPECT_TRUE(fs::exists(temp / "shots" / shot)) << shot;
}

// The store knows an item by the table row it was made from, not by its name: with every shelf
// item renamed in the table, all ten still count and the store ends.
TEST_F(ShoppingFlowTest, ItemsRenamedInTheTableStillCount) {
  e2e::AssetsCopy copy;
  nlohmann::json table = e2e::AssetsCopy::Shipped("tables/shopping.json");
  for (const char* shelf : {"shoes", "makeup", "dresses", "bags", "gifts"})
    for (auto& row : table[shelf]) row["name"] = "item_" + row["name"].get<std::string>() + "_" + shelf;
  copy.Write("tables/shopping.json", table);
  // The store of the whole flow, up to its end buttons.
  const std::string flow = e2e::ReadText(Fixture("shopping_flow.txt"));
  const std::size_t end = flow.find("press ShopingArea.OnButtonCashCounterPress");
  ASSERT_NE(end, std::string::npos);
  std::ofstream(temp / "store.txt") << flow.substr(0, end) << "quit\n";
  const Outcome r = e2e::RunProgram({"--assets", copy.assets().string(), "--data-dir", (temp / "data").string(),
                                     "--shots-dir", (temp / "shots").string(), "--headless", "--scene", "main",
                                     "--seed", "7", "--script", (temp / "store.txt").string()},
                                    temp.path());
  EXPECT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
  EXPECT_EQ(Count(r.err, "correct hit"), 10);
}

}  // namespace

// The whole game as a player meets it, with the real program, headless: from a fresh install
// through the make-up, the dress-up, the photo shoot, the store and the checkout back to a map
// where all five mini-games are open; then the program starts again on the same data folder and
// finds the progress kept. The store's list is drawn from the seed; the script finds the listed
// items by their pictures (press-listed) and learns the draw from the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

using e2e::Outcome;

class FullRunTest : public ::testing::Test {
 protected:
  Outcome Play(const char* fixture, const char* seed) {
    return e2e::RunProgram(
        {"--headless", "--seed", seed, "--data-dir", (temp / "data").string(), "--shots-dir", (temp / "shots").string(),
         "--pictures-dir", (temp / "pictures").string(), "--script", std::string(DAZZLE_TEST_FIXTURES) + "/" + fixture},
        temp.path());
  }
  std::string Stored() {
    return e2e::RunProgram({"--data-dir", (temp / "data").string(), "--print-settings"}, temp.path()).out;
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  // The store's list as it logs it when it draws: ten "value : N" lines.
  static std::vector<std::string> Drawn(const std::string& log) {
    std::vector<std::string> out;
    for (std::size_t at = log.find("value : "); at != std::string::npos; at = log.find("value : ", at + 1))
      out.push_back(log.substr(at, log.find('\n', at) - at));
    return out;
  }
  static std::string Tail(const std::string& err) { return err.substr(err.size() > 6000 ? err.size() - 6000 : 0); }

  engine::testing::ScopedTempFolder temp;
};

TEST_F(FullRunTest, FromAFreshInstallThroughAllFiveGamesAndTheProgressIsKept) {
  ASSERT_FALSE(fs::exists(temp / "data"));
  const Outcome first = Play("full_run.txt", "5");
  ASSERT_EQ(first.exitCode, 0) << Tail(first.err);
  // The consent question was asked and answered; every screen of the run logged its part.
  EXPECT_EQ(Count(first.err, "Initializing advertising with user consent: true"), 1);
  EXPECT_EQ(Count(first.err, "info: MakeUpSceneClick"), 1);
  EXPECT_EQ(Drawn(first.err).size(), 10u);
  EXPECT_EQ(Count(first.err, "info: correct hit "), 10);
  EXPECT_EQ(Count(first.err, "info: Item is hit with Laser"), 10);
  EXPECT_EQ(Count(first.err, "info: OnCreditCardButtonPress"), 1);
  EXPECT_EQ(Count(first.err, "error: "), 0) << Tail(first.err);
  // The picture was saved to the gallery and written for sharing.
  EXPECT_TRUE(fs::exists(temp / "data" / "ScreenshotApp.png"));
  EXPECT_FALSE(fs::is_empty(temp / "pictures"));
  EXPECT_TRUE(fs::exists(temp / "shots" / "map_all_open.png"));

  // Every mini-game finished, the girl's look kept for the photo shoot, the photo shoot closed
  // again until she is dressed anew.
  const std::string stored = Stored();
  for (const char* key : {"userConsent=1\n", "TermsShown=1\n", "makeUp=1\n", "dressUp=1\n", "isMakeUpDone=1\n",
                          "photoShot=1\n", "isGirlSet=0\n", "shopingStore=1\n", "cashCounter=1\n", "RateUs=0\n",
                          "lookGirl=2\n", "lookMakeUpDone=1\n", "lookDressUpDress=2\n"})
    EXPECT_NE(stored.find(key), std::string::npos) << key << " in\n" << stored;

  // The next start: no question (the script checks), and the map's five buttons take their taps.
  const Outcome again = Play("full_run_again.txt", "6");
  ASSERT_EQ(again.exitCode, 0) << Tail(again.err);
  for (const char* click : {"MakeUpSceneClick", "DressUpSceneClick", "PhotoShopSceneClick", "ShopingStoreSceneClick",
                            "CashCounterSceneClick"})
    EXPECT_EQ(Count(again.err, std::string("info: ") + click + "\n"), 1) << click;
  EXPECT_EQ(Stored(), stored);  // leaving the mini-games by their dialogs stores nothing
}

// The same seed draws the same list, so the whole run repeats; the script does not depend on it.
TEST_F(FullRunTest, AnotherSeedDrawsAnotherListAndTheRunStillGoesThrough) {
  const Outcome seven = Play("full_run.txt", "7");
  ASSERT_EQ(seven.exitCode, 0) << Tail(seven.err);
  fs::remove_all(temp / "data");
  const Outcome five = Play("full_run.txt", "5");
  ASSERT_EQ(five.exitCode, 0) << Tail(five.err);
  ASSERT_EQ(Drawn(seven.err).size(), 10u);
  EXPECT_NE(Drawn(seven.err), Drawn(five.err));
}

}  // namespace

// Plays the start of the game with the real program, headless: consent, splash, title, loading,
// the character selection and the level map, first from a fresh data folder and then again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "png_file.h"
#include "run_program.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

using e2e::Outcome;
using e2e::ReadText;

class StartupFlowTest : public ::testing::Test {
 protected:
  Outcome Play(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", (temp / "data").string(), "--shots-dir", (temp / "shots").string()});
    return e2e::RunProgram(std::move(args), temp.path());
  }
  Outcome PlayScript(const std::string& name, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--headless", "--script", std::string(DAZZLE_TEST_FIXTURES) + "/" + name};
    args.insert(args.end(), more.begin(), more.end());
    return Play(args);
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  engine::testing::ScopedTempFolder temp;
};

TEST_F(StartupFlowTest, FirstRunAsksOnceAndALaterRunGoesStraightOn) {
  const Outcome first = PlayScript("startup_first_run.txt");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // On the map only the make-up and photo-shoot buttons took their taps.
  EXPECT_TRUE(Has(first.err, "MakeUpSceneClick"));
  EXPECT_TRUE(Has(first.err, "PhotoShopSceneClick"));
  for (const char* locked : {"DressUpSceneClick", "ShopingStoreSceneClick", "CashCounterSceneClick"})
    EXPECT_FALSE(Has(first.err, locked)) << locked;
  // The exit dialog's Yes ended the game before the script's last line.
  EXPECT_FALSE(fs::exists(temp / "shots" / "never.png"));

  const Outcome stored = Play({"--print-settings"});
  EXPECT_EQ(stored.out,
            "RateUs=0\nTermsShown=1\ncashCounter=0\ndressUp=0\nisMakeUpDone=0\nmakeUp=1\nphotoShot=0\n"
            "shopingStore=0\nuserConsent=1\n");

  const Outcome later = PlayScript("startup_later_run.txt");
  EXPECT_EQ(later.exitCode, 0) << later.err;
  EXPECT_TRUE(Has(later.err, "consent: true"));
}

// The frame the splash scene is first drawn in, before its components have started, shows its
// picture: no frame of the switch from the consent scene is a blank white screen.
TEST_F(StartupFlowTest, TheSplashShowsItsPictureFromItsFirstFrame) {
  fs::create_directories(temp / "data");
  std::ofstream(temp / "data" / "prefs.json") << R"({"TermsShown":1,"userConsent":1})";
  const Outcome r = PlayScript("splash_first_frames.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The consent scene's background is lilac at the top left, the splash picture's purple.
  int consent = 0, splash = 0;
  for (int i = 1; i <= 12; ++i) {
    const std::string name = (i < 10 ? "frame0" : "frame") + std::to_string(i) + ".png";
    e2e::Png shot;
    ASSERT_TRUE(e2e::ReadPng(temp / "shots" / name, shot)) << name;
    std::size_t white = 0;
    for (std::size_t p = 0; p + 2 < shot.rgb.size(); p += 3)
      if (shot.rgb[p] >= 250 && shot.rgb[p + 1] >= 250 && shot.rgb[p + 2] >= 250) ++white;
    EXPECT_LT(white, shot.rgb.size() / 3 / 4) << name << " is mostly white";
    const unsigned char* corner = shot.at(10, 10);
    if (corner[1] > 200) ++consent;
    if (corner[1] < 140) ++splash;
  }
  EXPECT_GT(consent, 0);  // the shots span the switch
  EXPECT_GT(splash, 0);
}

TEST_F(StartupFlowTest, AScreenCheckThatDoesNotHoldStopsTheRun) {
  const Outcome r = PlayScript("startup_wrong_screen.txt", {"--scene", "main"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_TRUE(Has(r.err,
                  "startup_wrong_screen.txt:4: expect-screen LoadingScene: the screen on show is "
                  "StartGameScene, not LoadingScene"))
      << r.err;
  EXPECT_FALSE(fs::exists(temp / "shots" / "never.png"));
}

// Real pointer taps on locked tiles: the dress-up's shakes and settles, and neither it nor the
// store's runs its handler; the make-up's still opens.
TEST_F(StartupFlowTest, ALockedTileShakesAndOpensNothing) {
  const Outcome r = PlayScript("locked_tile.txt", {"--pictures-dir", (temp / "pictures").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(Has(r.err, "DressUpSceneClick"));
  EXPECT_FALSE(Has(r.err, "ShopingStoreSceneClick"));
  EXPECT_TRUE(Has(r.err, "MakeUpSceneClick"));
  e2e::Png before, shaking, after;
  ASSERT_TRUE(e2e::ReadPng(temp / "shots" / "before.png", before));
  ASSERT_TRUE(e2e::ReadPng(temp / "shots" / "shaking.png", shaking));
  ASSERT_TRUE(e2e::ReadPng(temp / "shots" / "after.png", after));
  // The dress-up's tile (x 335-505, y 195-365).
  EXPECT_GT(e2e::Changed(before, shaking, 335, 195, 505, 365), 300);
  EXPECT_EQ(e2e::Changed(before, after, 335, 195, 505, 365), 0);
}

}  // namespace

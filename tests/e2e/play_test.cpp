// Plays the real `dazzle` program headless from scripts and looks at what it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "png_file.h"
#include "run_program.h"
#include "support/scoped_temp_folder.h"
#include "support/test_names.h"

namespace {

namespace fs = std::filesystem;

using e2e::Changed;
using e2e::Outcome;
using e2e::Png;
using e2e::ReadPng;
using e2e::ReadText;

// Gold pixels (far more red than blue, unlike the sky) in a ring around the demo's star: only
// the grown star reaches that far out, whichever way it has turned.
int GoldAroundTheStar(Png& png) {
  int gold = 0;
  for (int y = 240; y < 440; ++y)
    for (int x = 540; x < 740; ++x) {
      const double d = std::hypot(x - 640, y - 340);
      const unsigned char* p = png.at(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
      if (d >= 70 && d <= 100 && p[0] > p[2] + 40) ++gold;
    }
  return gold;
}

class PlayTest : public ::testing::Test {
 protected:
  // Runs the program with the test's own data and shots folders, on the demo scene.
  Outcome Play(std::vector<std::string> args) {
    args.insert(args.begin(),
                {"--data-dir", (temp / "data").string(), "--shots-dir", (temp / "shots").string(), "--scene", "demo"});
    return e2e::RunProgram(std::move(args), temp.path());
  }
  Outcome PlayScript(const std::string& name) {
    return Play({"--headless", "--script", std::string(DAZZLE_TEST_FIXTURES) + "/" + name});
  }
  fs::path Shot(const std::string& name) const { return temp / "shots" / name; }

  engine::testing::ScopedTempFolder temp;
};

TEST_F(PlayTest, TheDemoScriptPressesChecksAndSavesPictures) {
  const Outcome r = PlayScript("demo_play.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;

  Png before, after, back;
  ASSERT_TRUE(ReadPng(Shot("before.png"), before));
  ASSERT_TRUE(ReadPng(Shot("pictures/after.png"), after));
  ASSERT_TRUE(ReadPng(Shot("back.png"), back));
  for (Png* p : {&before, &after, &back}) {
    EXPECT_EQ(p->width, 1280u);
    EXPECT_EQ(p->height, 720u);
  }
  // A drawn scene, not a cleared screen: many colours all over it.
  std::set<int> colours;
  for (std::size_t i = 0; i + 2 < before.rgb.size(); i += 3 * 7)
    colours.insert(before.rgb[i] << 16 | before.rgb[i + 1] << 8 | before.rgb[i + 2]);
  EXPECT_GT(colours.size(), 500u);
  // The press grew the star in the middle of the screen, and the tap on the button shrank it
  // again; the button itself looks as it did.
  EXPECT_EQ(GoldAroundTheStar(before), 0);
  EXPECT_GT(GoldAroundTheStar(after), 200);
  EXPECT_EQ(GoldAroundTheStar(back), 0);
  EXPECT_EQ(Changed(before, back, 500, 560, 780, 650), 0);
}

TEST_F(PlayTest, AHeadlessRunRepeatsExactly) {
  ASSERT_EQ(PlayScript("demo_play.txt").exitCode, 0);
  const std::string first = ReadText(Shot("pictures/after.png"));
  ASSERT_EQ(PlayScript("demo_play.txt").exitCode, 0);
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(first == ReadText(Shot("pictures/after.png")));
}

struct StopCase {
  const char* script;
  int exitCode;
  const char* message;
  const char* notSaved;  // a shot the run never reached
};

class PlayStopTest : public PlayTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(PlayStopTest, StopsWithTheExitCodeAndNamesTheLine) {
  const Outcome r = PlayScript(GetParam().script);
  EXPECT_EQ(r.exitCode, GetParam().exitCode);
  EXPECT_NE(r.err.find(std::string(GetParam().script) + GetParam().message), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(Shot(GetParam().notSaved)));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, PlayStopTest,
    ::testing::Values(StopCase{"check_fails.txt", 3, ":4: expect-inactive Canvas/Title: Canvas/Title is active",
                               "never.png"},
                      StopCase{"bad_line.txt", 2, ":2: press Nobody.Anything: unknown class 'Nobody'", "never.png"},
                      // Every line is read before the first one runs.
                      StopCase{"bad_syntax.txt", 2, ":3: wait soon: 'soon' is not a number", "first.png"}),
    [](const auto& info) { return testnames::Identifier(info.param.script); });

TEST_F(PlayTest, PrintsTheStoredSettings) {
  fs::create_directories(temp / "data");
  std::ofstream(temp / "data" / "prefs.json") << R"({"makeUp": 1, "RateUs": 0, "dressUp": 2})";
  const Outcome r = Play({"--print-settings"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "RateUs=0\ndressUp=2\nmakeUp=1\n");
}

TEST_F(PlayTest, HelpNamesTheOptions) {
  const Outcome r = Play({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("--headless"), std::string::npos);
  EXPECT_NE(r.out.find("--script"), std::string::npos);
}

}  // namespace

// Plays the make-up with the real program, headless: from a fresh data folder to the level map,
// all nine categories, the leave dialog and both finishing buttons, and looks at the girl's face
// in the screenshots before and after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "png_file.h"
#include "run_program.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

using e2e::Changed;
using e2e::Outcome;
using e2e::Png;
using e2e::ReadPng;

// Where the close-up shows the girl's face and her right hand, in screen pixels.
constexpr std::size_t kFace[] = {490, 90, 706, 350};
constexpr std::size_t kEyes[] = {515, 190, 680, 265};
constexpr std::size_t kHeader[] = {140, 15, 390, 85};

class MakeUpFlowTest : public ::testing::Test {
 protected:
  Outcome Play() {
    return e2e::RunProgram({"--data-dir", (temp / "data").string(), "--shots-dir", (temp / "shots").string(),
                            "--headless", "--script", std::string(DAZZLE_TEST_FIXTURES) + "/makeup_flow.txt"},
                           temp.path());
  }
  int Between(const char* a, const char* b, const std::size_t (&box)[4]) {
    Png first, second;
    EXPECT_TRUE(ReadPng(temp / "shots" / a, first)) << a;
    EXPECT_TRUE(ReadPng(temp / "shots" / b, second)) << b;
    if (first.width != 1280 || second.width != 1280 || first.height != 720 || second.height != 720) return -1;
    return Changed(first, second, box[0], box[1], box[2], box[3]);
  }

  engine::testing::ScopedTempFolder temp;
};

TEST_F(MakeUpFlowTest, NineCategoriesBothFinishingButtonsAndAVisibleChange) {
  const Outcome r = Play();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Outcome stored = e2e::RunProgram({"--data-dir", (temp / "data").string(), "--print-settings"}, temp.path());
  EXPECT_NE(stored.out.find("dressUp=1\n"), std::string::npos) << stored.out;
  EXPECT_NE(stored.out.find("isMakeUpDone=1\n"), std::string::npos) << stored.out;

  // The make-up shows on her face: lenses, shadow, blush, lipstick and new hair change much of it,
  // while the screen's title stays as it was.
  const int face = static_cast<int>((kFace[2] - kFace[0]) * (kFace[3] - kFace[1]));
  EXPECT_GT(Between("before.png", "after.png", kFace), face / 4);
  EXPECT_EQ(Between("before.png", "after.png", kHeader), 0);
  // While the eye shade goes on, her eyes are closed and the tool is at work.
  EXPECT_GT(Between("before.png", "tool.png", kEyes), 2000);
}

}  // namespace

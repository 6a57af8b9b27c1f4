// The toolbox scene: the template screens and the helper components the game's own screens leave
// out, played by the real program from its script. Every screen is reached through its own button
// and nothing logs an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ToolboxTest, TheTemplateScreensLeadOnThroughTheirButtonsWithTheHelpersBeside) {
  engine::testing::ScopedTempFolder temp;
  const fs::path assets = DAZZLE_ASSETS_DIR;
  const e2e::Outcome r =
      e2e::RunProgram({"--headless", "--scene", "toolbox", "--script", (assets / "scripts" / "toolbox.txt").string(),
                       "--assets", assets.string(), "--data-dir", (temp / "data").string(), "--pictures-dir",
                       (temp / "pictures").string(), "--shots-dir", temp.path().string()},
                      temp.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("error:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("expect-stack MainMenuScene SelectionScene GamePlayScene SelectionScene"), std::string::npos);
  for (const char* shot : {"toolbox_1_main_menu.png", "toolbox_2_selection.png", "toolbox_3_later.png"})
    EXPECT_TRUE(fs::exists(temp / shot)) << shot;
}

}  // namespace

/*
 * Checks the script commands that compare the navigation stack with expected screens. One test
 * stacks three plain screens, finds a command by name and runs its handler on the arguments of one
 * script line; the other calls the checks directly in a scene without navigation. A mismatch gives
 * Failed, an unusable argument gives Error.
 */
#include "game/screens/selection/screen_script.h"

#include <gtest/gtest.h>

#include "screens_test.h"
#include "support/test_names.h"

using runner::CommandResult;
using Status = runner::CommandResult::Status;

namespace {

class ScreenScriptTest : public gametest::ScreensTest {};

struct Line {
  const char* command;
  std::vector<std::string> args;
  Status status;
};

class ScreenChecksTest : public ScreenScriptTest, public ::testing::WithParamInterface<Line> {};

TEST_P(ScreenChecksTest, CompareWithTheNavigationStack) {
  LoadMain(R"({"name": "Title", "components": [{"class": "BaseMenu", "state": "StartGameScene"}]},
              {"name": "Loading", "components": [{"class": "BaseMenu", "state": "LoadingScene"}]},
              {"name": "Select", "components": [{"class": "BaseMenu", "state": "CharacterSelectionScene"}]})",
           {"Screens/Title", "Screens/Loading", "Screens/Select"});
  game::MenuManager::Instance()->PushMenu(game::GameState::LoadingScene);
  game::MenuManager::Instance()->PushMenu(game::GameState::CharacterSelectionScene);
  // Must come before Find, which looks the command up by name.
  game::RegisterScreenScriptCommands();
  const runner::CommandHandler* handler = runner::ScriptCommands::Find(GetParam().command);
  ASSERT_NE(handler, nullptr);
  const CommandResult result = (*handler)(GetParam().args);
  EXPECT_EQ(result.status, GetParam().status) << result.message;
  // A message is given exactly when the check did not pass.
  EXPECT_EQ(result.message.empty(), result.status == Status::Ok);
}

// Names and numbers are interchangeable: 6 is LoadingScene and 7 CharacterSelectionScene. An empty
// expect-stack is a valid line that merely fails, while expect-screen without an argument is an
// error. For "5", "-1" the bad number outranks the mismatch.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScreenChecksTest,
    ::testing::Values(Line{"expect-screen", {"CharacterSelectionScene"}, Status::Ok},
                      Line{"expect-screen", {"7"}, Status::Ok}, Line{"expect-screen", {"LoadingScene"}, Status::Failed},
                      Line{"expect-screen", {"Nowhere"}, Status::Error}, Line{"expect-screen", {"14"}, Status::Error},
                      Line{"expect-screen", {"7x"}, Status::Error}, Line{"expect-screen", {}, Status::Error},
                      Line{"expect-screen", {"5", "6"}, Status::Error},
                      Line{"expect-stack", {"StartGameScene", "6", "CharacterSelectionScene"}, Status::Ok},
                      Line{"expect-stack", {"5", "6"}, Status::Failed},
                      Line{"expect-stack", {"5", "7", "6"}, Status::Failed}, Line{"expect-stack", {}, Status::Failed},
                      Line{"expect-stack", {"5", "-1"}, Status::Error}),
    [](const auto& info) {
      std::string words = info.param.command;
      // The arguments go into the name because many lines share a command and test names must be
      // unique.
      for (const auto& arg : info.param.args) words += " " + arg;
      return testnames::Identifier(words);
    });

TEST_F(ScreenScriptTest, ASceneWithoutNavigationFailsTheCheckAndGetsNoMenuManager) {
  AddScene("plain", R"({"objects": [{"name": "Thing"}]})");
  ASSERT_TRUE(LoadScene("plain"));
  EXPECT_EQ(game::ExpectScreen({"StartGameScene"}).status, Status::Failed);
  // No navigation is not the same as an empty stack, so even an empty list fails.
  EXPECT_EQ(game::ExpectStack({}).status, Status::Failed);
  // Asks the world and not Instance(), so the lookup itself cannot bring a manager into being.
  EXPECT_EQ(world.FindObjectOfType<game::MenuManager>(), nullptr);
}

}  // namespace

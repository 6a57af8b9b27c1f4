/*
 * Checks how script text is read, before anything is played: lines are split into words, words
 * become commands with typed arguments, and mistakes give one message with file, line and reason.
 * The tests go from splitting single lines, over a whole script and a table of bad lines, to
 * commands added by the game. Since the parser looks these up while reading, they must be added
 * before ParseScript is called, and the tests remove them afterwards.
 */
#include "runner/script.h"

#include <gtest/gtest.h>

#include "runner/script_commands.h"
#include "support/test_names.h"

using runner::Command;
using runner::ParseScript;
using Strings = std::vector<std::string>;

namespace {

// One script line and the words it should fall into; an empty list means the line holds no
// command.
struct SplitCase {
  const char* line;
  Strings words;
};

class SplitWordsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitWordsTest, SplitsOnSpacesKeepsQuotesDropsComments) {
  Strings words;
  std::string error;
  ASSERT_TRUE(runner::SplitWords(GetParam().line, words, &error)) << error;
  EXPECT_EQ(words, GetParam().words);
}

// Quotes may sit inside a word and join what they hold to it, and "" gives an empty word rather
// than none. A # starts a comment at the beginning of a word, so Item#2 stays whole, as does a #
// within quotes. The trailing \r is dropped, so files with Windows line ends read the same.
INSTANTIATE_TEST_SUITE_P(Lines, SplitWordsTest,
                         ::testing::Values(SplitCase{"tap Canvas/Play", {"tap", "Canvas/Play"}},
                                           SplitCase{"  wait\t 2.5  \r", {"wait", "2.5"}},
                                           SplitCase{"tap \"Canvas/Big Button\"", {"tap", "Canvas/Big Button"}},
                                           SplitCase{"tap Menu/\"My Item\"/Icon", {"tap", "Menu/My Item/Icon"}},
                                           SplitCase{"note \"\" x", {"note", "", "x"}},
                                           SplitCase{"# only a comment", {}},
                                           SplitCase{"back # and a remark", {"back"}},
                                           SplitCase{"tap Item#2", {"tap", "Item#2"}},
                                           SplitCase{"tap \"a # b\"", {"tap", "a # b"}}, SplitCase{"", {}}),
                         [](const auto& info) { return testnames::Identifier(info.param.line); });

// Quotes must close on their own line; otherwise the rest of the line would have no clear end.
TEST(SplitWords, RefusesAnUnclosedQuote) {
  Strings words;
  std::string error;
  EXPECT_FALSE(runner::SplitWords("tap \"Canvas/Play", words, &error));
  EXPECT_NE(error.find("quote"), std::string::npos);
}

TEST(ParseScript, KeepsLineNumbersAndReadsArguments) {
  std::string error;
  auto script = ParseScript(
      "# a demo\n"
      "\n"
      "wait 1.5   # settle\n"
      "press StartGameScene.OnPlayButtonPress Play\n"
      "tapxy 12.5 700\n"
      "expect-setting makeUp -3\n"
      "shot out/Title.PNG\n"
      "back\n"
      "quit",
      "demo.txt", error);
  ASSERT_TRUE(script) << error;
  const auto& lines = script->lines;
  // Nine lines of text give seven commands: the comment and the blank line leave no entry but
  // still count, so the first command has number 3.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].number, 3);
  // The remark and the spaces before it are gone from the text, which is what messages show.
  EXPECT_EQ(lines[0].text, "wait 1.5");
  EXPECT_EQ(lines[0].command, Command::Wait);
  EXPECT_DOUBLE_EQ(lines[0].seconds, 1.5);
  EXPECT_EQ(lines[1].command, Command::Press);
  EXPECT_EQ(lines[1].className, "StartGameScene");
  EXPECT_EQ(lines[1].operation, "OnPlayButtonPress");
  // The first word stays whole here, although its two halves are also kept apart in className and
  // operation.
  EXPECT_EQ(lines[1].args, (Strings{"StartGameScene.OnPlayButtonPress", "Play"}));
  EXPECT_FLOAT_EQ(lines[2].point.x, 12.5f);
  EXPECT_FLOAT_EQ(lines[2].point.y, 700);
  EXPECT_EQ(lines[3].value, -3);
  // The file's ending is .PNG, so the case of the letters does not matter.
  EXPECT_EQ(lines[4].command, Command::Shot);
  EXPECT_EQ(lines[6].number, 9);
  EXPECT_EQ(lines[6].command, Command::Quit);
  EXPECT_EQ(runner::Where(*script, lines[3]), "demo.txt:6: expect-setting makeUp -3");
}

// A line that must be refused and a piece of the reason expected in the message.
struct BadLine {
  const char* line;
  const char* reason;
};

class ParseScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

// The bad line sits on line 2, after a good one, and the message names the file, line and text.
TEST_P(ParseScriptErrorTest, NamesTheLineAndTheReason) {
  std::string error;
  // The remark added behind the bad line must not show up in the message, or the start compared
  // below would not match.
  const std::string text = std::string("wait 1\n") + GetParam().line + "   # note\nwait 1\n";
  EXPECT_FALSE(ParseScript(text, "s.txt", error));
  const std::string start = std::string("s.txt:2: ") + GetParam().line + ": ";
  EXPECT_EQ(error.rfind(start, 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The screen's limits leave out the far edge: x may go up to but not reach 1280. A number must use
// up its whole word, so "2s" fails, and "nan" is refused although common number readers accept it.
// "shot png" ends in the right letters but lacks the dot.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseScriptErrorTest,
    ::testing::Values(BadLine{"wait", "expected wait SECONDS"}, BadLine{"wait 1 2", "expected wait SECONDS"},
                      BadLine{"wait soon", "not a number"}, BadLine{"wait 2s", "not a number"},
                      BadLine{"wait -1", "between 0 and 86400"}, BadLine{"wait 1e9", "between 0 and 86400"},
                      BadLine{"wait nan", "not a number"}, BadLine{"press", "expected press"},
                      BadLine{"press Play", "not CLASS.OPERATION"}, BadLine{"press .Op", "not CLASS.OPERATION"},
                      BadLine{"press A.", "not CLASS.OPERATION"}, BadLine{"press A.B.C", "not CLASS.OPERATION"},
                      BadLine{"press A.B name extra", "expected press"}, BadLine{"tap", "expected tap PATH"},
                      BadLine{"tapxy 10", "expected tapxy X Y"}, BadLine{"tapxy left top", "two numbers"},
                      BadLine{"tapxy 1280 10", "outside"}, BadLine{"tapxy 10 -1", "outside"},
                      BadLine{"back now", "expected back"}, BadLine{"quit 0", "expected quit"},
                      BadLine{"shot", "expected shot"}, BadLine{"shot title.jpg", ".png"}, BadLine{"shot png", ".png"},
                      BadLine{"expect-active", "expected expect-active"},
                      BadLine{"expect-inactive a b", "expected expect-inactive"},
                      BadLine{"expect-setting makeUp", "expected expect-setting"},
                      BadLine{"expect-setting makeUp yes", "not a whole number"},
                      BadLine{"expect-setting makeUp 1.5", "not a whole number"},
                      BadLine{"set-setting cashCounter", "expected set-setting"},
                      BadLine{"set-setting cashCounter on", "not a whole number"},
                      BadLine{"frobnicate 1", "unknown command 'frobnicate'"}),
    [](const auto& info) { return testnames::Identifier(info.param.line); });

TEST(ParseScript, AcceptsCommandsTheGameAddsAndOnlyThose) {
  std::string error;
  // The same name fails before it is added, so the success below is due to Add alone.
  EXPECT_FALSE(ParseScript("expect-screen Title", "s.txt", error));
  ASSERT_TRUE(runner::ScriptCommands::Add("expect-screen", [](const Strings&) { return runner::CommandResult::Ok(); }));
  auto script = ParseScript("expect-screen Title Menu", "s.txt", error);
  // Removed before the first check that could end the test, so the command does not stay behind
  // for other tests. The parsed script keeps its line all the same.
  runner::ScriptCommands::Remove("expect-screen");
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->lines[0].command, Command::Custom);
  EXPECT_EQ(script->lines[0].name, "expect-screen");
  EXPECT_EQ(script->lines[0].args, (Strings{"Title", "Menu"}));
}

// Add reports the refusal by returning false, and Find knows nothing of built-in names: its table
// holds added commands.
TEST(ScriptCommands, TheRunnersOwnCommandsCannotBeReplaced) {
  EXPECT_FALSE(runner::ScriptCommands::Add("wait", [](const Strings&) { return runner::CommandResult::Ok(); }));
  EXPECT_EQ(runner::ScriptCommands::Find("wait"), nullptr);
}

TEST(ParseScript, ShowsLinesReadably) {
  std::string error;
  EXPECT_FALSE(ParseScript("\xEF\xBB\xBFwait 1\n", "s.txt", error));
  EXPECT_EQ(error, "s.txt:1: the script starts with a byte-order mark; save it as UTF-8 without one");
  // The length is given because a string made from the literal alone would end at the NUL. The 14
  // characters are the first line's 7 and the second's 7, without its final line end.
  EXPECT_FALSE(ParseScript(std::string("wait 1\nwait\0 1\n", 14), "s.txt", error));
  EXPECT_EQ(error, "s.txt:2: the line holds a NUL byte; is this a text file?");
  // Control characters are written out as \x codes, so a message cannot clear the terminal or ring
  // its bell.
  EXPECT_FALSE(ParseScript("frobnicate \x1b[2J\x07", "s.txt", error));
  EXPECT_EQ(error, "s.txt:1: frobnicate \\x1b[2J\\x07: unknown command 'frobnicate'");
  // The word, its space and 100000 letters make 100011 characters. The message is cut short but
  // tells the full length.
  EXPECT_FALSE(ParseScript("frobnicate " + std::string(100000, 'x'), "s.txt", error));
  EXPECT_LT(error.size(), 300u);
  EXPECT_NE(error.find("(100011 characters)"), std::string::npos) << error;
  // A line of 80 characters is still shown whole, with no note of its length.
  EXPECT_EQ(runner::Shown(std::string(80, 'x')), std::string(80, 'x'));
}

// A file that cannot be read is told through the same error text as a bad line, with the path in
// it.
TEST(LoadScript, NamesAFileThatCannotBeRead) {
  std::string error;
  EXPECT_FALSE(runner::LoadScript("/nonexistent/play.txt", error));
  EXPECT_NE(error.find("/nonexistent/play.txt"), std::string::npos);
}

}  // namespace

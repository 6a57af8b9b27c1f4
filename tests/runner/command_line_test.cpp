/*
 * Checks how program arguments become either a set of options or an exit code with a message.
 * Parse() runs the parser on string streams in place of the real output and keeps what was written
 * beside the result. An empty exitCode means the program should go on and run with the options; a
 * set one means it should end at once, with 0 after --help and kCommandLineError after bad
 * arguments.
 */
#include "runner/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/test_names.h"

namespace {

struct Parsed {
  runner::CommandLine cl;
  std::string out, err;
};

Parsed Parse(std::vector<const char*> args) {
  // The first argument stands for the program's name, as in main, so the words a test passes begin
  // at index 1.
  args.insert(args.begin(), "dazzle");
  std::ostringstream out, err;
  // The texts start empty and are copied from the streams afterwards, once parsing has written to
  // them.
  Parsed p{runner::ParseCommandLine(static_cast<int>(args.size()), args.data(), "/found/assets", out, err), {}, {}};
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(CommandLine, DefaultsToAWindowWithTheAssetsFound) {
  const Parsed p = Parse({});
  ASSERT_FALSE(p.cl.exitCode);
  const runner::Options& o = p.cl.options;
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.printSettings);
  EXPECT_FALSE(o.seed);
  EXPECT_TRUE(o.script.empty());
  EXPECT_TRUE(o.shotsDir.empty());
  EXPECT_TRUE(o.scene.empty());
  EXPECT_EQ(o.assets, "/found/assets");
}

TEST(CommandLine, ReadsEveryOption) {
  // The path has to exist because a missing script, or a folder such as "/", is refused while
  // parsing, as the bad cases below show.
  const std::string script = __FILE__;  // any file that exists
  const Parsed p =
      Parse({"--headless", "--script", script.c_str(), "--data-dir", "/d", "--pictures-dir", "/p", "--shots-dir", "/s",
             "--seed", "42", "--log", "/l.txt", "--scene", "demo", "--assets", "/a", "--print-settings"});
  ASSERT_FALSE(p.cl.exitCode) << p.err;
  const runner::Options& o = p.cl.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, script);
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.picturesDir, "/p");
  EXPECT_EQ(o.shotsDir, "/s");
  ASSERT_TRUE(o.seed);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.logFile, "/l.txt");
  EXPECT_EQ(o.scene, "demo");
  EXPECT_EQ(o.assets, "/a");
  EXPECT_TRUE(o.printSettings);
}

TEST(CommandLine, HelpListsTheOptionsAndEndsWell) {
  const Parsed p = Parse({"--help"});
  ASSERT_TRUE(p.cl.exitCode);
  EXPECT_EQ(*p.cl.exitCode, 0);
  for (const char* option : {"--headless", "--script", "--data-dir", "--pictures-dir", "--shots-dir", "--seed", "--log",
                             "--scene", "--assets", "--print-settings"})
    EXPECT_NE(p.out.find(option), std::string::npos) << option;
}

struct BadCase {
  std::vector<const char*> args;
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLineTest, EndsWithAnErrorMessage) {
  const Parsed p = Parse(GetParam().args);
  ASSERT_TRUE(p.cl.exitCode);
  EXPECT_EQ(*p.cl.exitCode, runner::kCommandLineError);
  // One newline in all, and it comes last: the message is a single finished line.
  EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
  EXPECT_EQ(p.err.back(), '\n');
}

// 18446744073709551616 is 2 to the power 64, one more than the largest seed. A bare "--seed" lacks
// its value, while "--seed" with "" has one that is empty; both must fail.
INSTANTIATE_TEST_SUITE_P(
    Args, BadCommandLineTest,
    ::testing::Values(BadCase{{"--fly"}}, BadCase{{"--seed", "many"}}, BadCase{{"--seed"}},
                      // Seeds that would wrap round, be cut down or read as 0.
                      BadCase{{"--seed", "-1"}}, BadCase{{"--seed", "-5"}}, BadCase{{"--seed", "18446744073709551616"}},
                      BadCase{{"--seed", ""}}, BadCase{{"--seed", "+3"}}, BadCase{{"--seed", "0x10"}},
                      BadCase{{"--seed", "1.5"}},
                      // Empty folders would quietly mean the player's own ones.
                      BadCase{{"--data-dir", ""}}, BadCase{{"--pictures-dir", ""}}, BadCase{{"--shots-dir", ""}},
                      BadCase{{"--log", ""}}, BadCase{{"--scene", ""}}, BadCase{{"--assets", ""}},
                      BadCase{{"--script", "/no/such/script.txt"}}, BadCase{{"--script", "/"}}, BadCase{{"stray"}}),
    [](const auto& info) {
      std::string words;
      // An empty argument is spelled out as "empty", or the cases {"--seed"} and {"--seed", ""}
      // would get the same name, and test names must differ within a suite.
      for (const char* arg : info.param.args) words += (*arg ? std::string(arg) : "empty") + " ";
      return testnames::Identifier(words);
    });

TEST(CommandLine, TheSeedTakesEveryWholeNumberOfSixtyFourBits) {
  // Leading zeros do not make a number octal, so "007" is 7. The last value is 2 to the power 64
  // minus 1, the largest that fits.
  for (const auto& [text, value] : std::vector<std::pair<const char*, std::uint64_t>>{
           {"0", 0}, {"007", 7}, {"18446744073709551615", 18446744073709551615u}}) {
    const Parsed p = Parse({"--seed", text});
    ASSERT_FALSE(p.cl.exitCode) << text << ": " << p.err;
    ASSERT_TRUE(p.cl.options.seed);
    EXPECT_EQ(*p.cl.options.seed, value);
  }
}

}  // namespace

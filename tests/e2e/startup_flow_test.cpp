// Plays the start of the game with the real program, headless: consent, splash, title, loading,
// the character selection and the level map, first from a fresh data folder and then again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/scoped_temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class StartupFlowTest : public ::testing::Test {
 protected:
  Outcome Play(std::vector<std::string> args) {
    args.insert(args.begin(),
                {DAZZLE_PROGRAM, "--data-dir", (temp / "data").string(), "--shots-dir", (temp / "shots").string()});
    const fs::path out = temp / "stdout.txt", err = temp / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Outcome r;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = ReadText(out);
    r.err = ReadText(err);
    return r;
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

TEST_F(StartupFlowTest, AScreenCheckThatDoesNotHoldStopsTheRun) {
  const Outcome r = PlayScript("startup_wrong_screen.txt", {"--scene", "main"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_TRUE(Has(r.err,
                  "startup_wrong_screen.txt:4: expect-screen LoadingScene: the screen on show is "
                  "StartGameScene, not LoadingScene"))
      << r.err;
  EXPECT_FALSE(fs::exists(temp / "shots" / "never.png"));
}

}  // namespace

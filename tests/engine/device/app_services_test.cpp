/*
 * Checks the opening of web addresses, the quit and editor flags, and the data folder, all reached
 * through static functions of Application. An address passes a strict filter first and goes to the
 * installed UrlOpener only if accepted, so the tests either record what the opener receives or let
 * DesktopUrlOpener start a small shell script and read back its arguments. Opener, flags and data
 * folder are process-wide state, so tests put them back when they finish.
 */
#include "engine/device/app_services.h"

#include <chrono>
#include <thread>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "gtest/gtest.h"
#include "support/scoped_temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::ScopedTempFolder;

// The list belongs to the fixture and is only pointed to, so the opener must be gone before the
// fixture is; TearDown sees to that by setting nullptr.
class RecordingOpener : public UrlOpener {
 public:
  RecordingOpener(std::vector<std::string>* calls, bool answer) : calls_(calls), answer_(answer) {}
  bool Open(const std::string& url) override {
    calls_->push_back(url);
    return answer_;
  }

 private:
  std::vector<std::string>* calls_;
  bool answer_;
};

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetUrlOpener(std::make_unique<RecordingOpener>(&calls_, true)); }
  void TearDown() override { Application::SetUrlOpener(nullptr); }
  std::vector<std::string> calls_;
};

TEST_F(OpenUrlTest, RefusesHostileAddresses) {
  // The string with a zero byte is built with its length, 11, because a plain literal would end at
  // the zero and turn into an acceptable address.
  const std::string hostile[] = {
      "javascript:alert(1)",
      "file:///etc/passwd",
      "-oProxyCommand=x",
      "--help",
      "http://a b",
      "https://x\n",
      "https://x\nhttps://y",
      "https://x\t",
      "https://x\x7f",
      std::string("https://x\0y", 11),
      "https://\xc3\xa9.example/",
      "ftp://x",
      "mailto:a@b.example",
      "data:text/html,<b>",
      "",
      "http://",
      "https:// x",
      " https://x",
      "https:x",
      "http:///path",
      "http://@/",
      "http://user@:80/",
      "http://:80/",
      "http://host:/",
      "http://host:8o/",
      "http://[/",
      "http://[]/",
      "https://x/<script>",
      "https://x/\"quoted\"",
      "https://x/a\\b",
      "https://x/" + std::string(2048, 'a'),
  };
  for (const std::string& url : hostile) {
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL(url)) << url;
    ASSERT_EQ(log.count(LogLevel::Error), 1) << url;
    EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos) << "the log line must stay one line";
  }
  EXPECT_TRUE(calls_.empty());
}

TEST_F(OpenUrlTest, PassesGoodAddressesUnchanged) {
  std::string longest = "https://x/";
  // The prefix has 10 characters, so 2038 letters are added to reach 2048, which must still be
  // accepted; the refused counterpart in the test above is 10 + 2048 = 2058 long.
  longest.resize(2048, 'a');
  const std::vector<std::string> good = {
      "http://a",
      "HTTPS://Example.COM/path?q=1&r=2#frag",
      "https://user:pw@host:8080/x",
      "http://[::1]:8080/",
      "https://dazzleday.example/privacy",
      "https://x/a%20b?c=(d)*;e=$f'!~",
      longest,
  };
  for (const std::string& url : good) EXPECT_TRUE(Application::OpenURL(url)) << url;
  EXPECT_EQ(calls_, good);
}

TEST_F(OpenUrlTest, ReportsTheOpenersAnswer) {
  Application::SetUrlOpener(std::make_unique<RecordingOpener>(&calls_, false));
  EXPECT_FALSE(Application::OpenURL("https://x"));
  EXPECT_EQ(calls_.size(), 1u);
}

// The desktop opener starts a stand-in program that writes down the arguments it got.
class DesktopOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script_ = dir_ / "opener.sh";
    // The script writes the argument count, then one argument per line, into a temporary file and
    // renames it, so a reader that polls for argv sees it complete or not at all.
    ASSERT_TRUE(WriteFileAtomically(script_, std::string_view(R"(#!/bin/sh
out="$(dirname "$0")/argv"
{ printf '%s\n' "$#"; for a in "$@"; do printf '%s\n' "$a"; done; } > "$out.tmp"
mv "$out.tmp" "$out"
)")));
    fs::permissions(script_, fs::perms::owner_all);
  }
  // The script may finish after OpenURL has returned, so this looks up to 1000 times, 10 ms apart,
  // and gives up with nullopt after about ten seconds.
  std::optional<std::string> WaitForRecord() const {
    for (int i = 0; i < 1000; ++i) {
      if (auto text = ReadWholeFile(dir_ / "argv")) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }
  ScopedTempFolder dir_;
  fs::path script_;
};

TEST_F(DesktopOpenerTest, GivesTheAddressAsOneArgumentWithoutAShell) {
  ScopedEnv display("DISPLAY", ":0");
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  const std::string url = "https://dazzleday.example/p?a='x'&b=$(id)&c=*;d=`";
  const std::string safeUrl = "https://dazzleday.example/p?a='x'&b=$(id)&c=*;d=#$HOME";
  Application::SetUrlOpener(std::make_unique<DesktopUrlOpener>(script_.string()));
  LogCapture log;
  EXPECT_FALSE(Application::OpenURL(url));  // a backquote is not an address character
  EXPECT_TRUE(Application::OpenURL(safeUrl));
  Application::SetUrlOpener(nullptr);
  // The leading 1 is the argument count, and $(id), * and $HOME arrive unexpanded, which shows
  // that no shell read the address.
  EXPECT_EQ(WaitForRecord(), "1\n" + safeUrl + "\n");
  EXPECT_TRUE(log.contains("Opening " + safeUrl));
}

TEST_F(DesktopOpenerTest, WithoutADisplayItOnlyLogs) {
  ScopedEnv display("DISPLAY", std::nullopt);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  // A program that does not exist shows whether anything was started.
  DesktopUrlOpener opener((dir_ / "no-such-program").string());
  LogCapture log;
  // With both display variables unset, Open reports success although nothing is started.
  EXPECT_TRUE(opener.Open("https://x"));
  EXPECT_EQ(log.count(LogLevel::Info, "Opening https://x"), 1);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(DesktopOpenerTest, AProgramThatCannotStartIsAnError) {
  // A display is set, so the opener really tries the program, and the failed start shows as false
  // plus an error naming it.
  ScopedEnv wayland("WAYLAND_DISPLAY", "wayland-0");
  DesktopUrlOpener opener((dir_ / "no-such-program").string());
  LogCapture log;
  EXPECT_FALSE(opener.Open("https://x"));
  EXPECT_EQ(log.count(LogLevel::Error, "no-such-program"), 1);
}

TEST(ApplicationTest, QuitIsAFlagTheFrontEndPolls) {
  // The flag is shared by the whole process, so it is cleared before and after; quitting twice is
  // the same as once.
  Application::ResetQuit();
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  Application::ResetQuit();
  EXPECT_FALSE(Application::QuitRequested());
}

TEST(ApplicationTest, TheShippedGameIsNotTheEditor) {
  EXPECT_FALSE(Application::isEditor());
  Application::SetEditor(true);
  EXPECT_TRUE(Application::isEditor());
  Application::SetEditor(false);
}

TEST(ApplicationTest, DataPathExistsAndTakesWholeFiles) {
  ScopedTempFolder dir;
  SetDataFolder(dir / "data");
  const fs::path folder = Application::persistentDataPath();
  EXPECT_EQ(folder, dir / "data");
  EXPECT_TRUE(fs::is_directory(folder));
  const std::vector<std::uint8_t> bytes = {1, 0, 2};
  EXPECT_TRUE(Application::WriteAllBytes(folder / "ScreenshotApp.png", bytes));
  // The length 3 is given because the expected bytes contain a zero, at which a plain literal
  // would end.
  EXPECT_EQ(ReadWholeFile(folder / "ScreenshotApp.png"), std::string("\1\0\2", 3));
  LogCapture log;
  EXPECT_FALSE(Application::WriteAllBytes(folder / "missing" / "x.png", bytes));
  EXPECT_EQ(log.count(LogLevel::Error, "x.png"), 1);
  SetDataFolder({});
}

}  // namespace
}  // namespace engine

// The real program on hostile input: bad command lines, scripts that are no text, and settings
// files that cannot be read or are no files at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run_program.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

using e2e::Outcome;
using e2e::ReadText;

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class BadInputTest : public ::testing::Test {
 protected:
  fs::path data() const { return temp / "data"; }
  Outcome Play(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", data().string(), "--shots-dir", (temp / "shots").string()});
    return e2e::RunProgram(std::move(args), temp.path());
  }
  Outcome PlayScript(const fs::path& script) {
    return Play({"--headless", "--scene", "demo", "--script", script.string()});
  }
  void WritePrefs(const std::string& text) const {
    fs::create_directories(data());
    std::ofstream(data() / "prefs.json", std::ios::binary) << text;
  }

  engine::testing::ScopedTempFolder temp;
};

// A script that cannot be read ends the run at once, with exit code 2 and one line saying why.
struct ScriptFileCase {
  const char* name;
  void (*make)(const fs::path& script);
  const char* message;
};

class BadScriptFileTest : public BadInputTest, public ::testing::WithParamInterface<ScriptFileCase> {};

TEST_P(BadScriptFileTest, EndsWithExitCodeTwoAndOneLine) {
  const fs::path script = temp / "play.txt";
  GetParam().make(script);
  const Outcome r = PlayScript(script);
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_EQ(Lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("play.txt"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadScriptFileTest,
    ::testing::Values(
        ScriptFileCase{"Missing", [](const fs::path&) {}, "does not exist"},
        ScriptFileCase{"Folder", [](const fs::path& f) { fs::create_directory(f); }, "directory"},
        ScriptFileCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "not a regular file"},
        ScriptFileCase{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                       "not a regular file"},
        ScriptFileCase{"TooLarge", [](const fs::path& f) { std::ofstream(f) << std::string(5 * 1024 * 1024, '#'); },
                       "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

// Text that is not a plain script gets a message a person can read.
struct ScriptTextCase {
  const char* name;
  std::string text;
  const char* message;
};

class BadScriptTextTest : public BadInputTest, public ::testing::WithParamInterface<ScriptTextCase> {};

TEST_P(BadScriptTextTest, NamesTheProblemReadably) {
  const fs::path script = temp / "play.txt";
  std::ofstream(script, std::ios::binary) << GetParam().text;
  const Outcome r = PlayScript(script);
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\0'), std::string::npos);
  EXPECT_EQ(r.err.find("\xEF\xBB\xBF"), std::string::npos);
  EXPECT_LT(r.err.size(), 400u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BadScriptTextTest,
    ::testing::Values(
        ScriptTextCase{"ByteOrderMark", "\xEF\xBB\xBFwait 1\n", "play.txt:1: the script starts with a byte-order mark"},
        ScriptTextCase{"Utf16", std::string("\xFF\xFEw\0a\0i\0t\0", 10), "UTF-16"},
        ScriptTextCase{"NulByte", std::string("wait 1\nwa\0it 1\n", 15), "play.txt:2: the line holds a NUL byte"},
        ScriptTextCase{"LongLine", "wait 1\nfrobnicate " + std::string(100000, 'x') + "\n", "unknown command"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadInputTest, AnyBadCommandLineEndsWithExitCodeTwoAndOneLine) {
  for (std::vector<std::string> args : {std::vector<std::string>{"--fly"},
                                        {"--seed", "many"},
                                        {"stray"},
                                        {"--seed", "-1"},
                                        {"--seed", "-5"},
                                        {"--seed", "18446744073709551616"},
                                        {"--seed", ""},
                                        {"--data-dir", ""}}) {
    // Headless: a line taken as good plays one frame and ends, instead of opening a window.
    args.insert(args.begin(), "--headless");
    const Outcome r = Play(args);
    EXPECT_EQ(r.exitCode, 2) << args[1];
    EXPECT_EQ(Lines(r.err), 1) << r.err;
  }
}

// What stands in place of prefs.json is set aside like a damaged file when the game plays; the
// game starts at once. Printing the settings only says so and leaves it where it is.
TEST_F(BadInputTest, ASettingsFileThatIsNoFileIsSetAside) {
  fs::create_directories(data());
  ASSERT_EQ(mkfifo((data() / "prefs.json").c_str(), 0644), 0);
  Outcome r = Play({"--print-settings"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(data() / "prefs.json")));
  fs::remove(data() / "prefs.json");

  fs::create_symlink("/dev/zero", data() / "prefs.json");
  r = Play({"--print-settings"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(data() / "prefs.json")));
  r = Play({"--headless", "--scene", "demo", "--script", std::string(DAZZLE_TEST_FIXTURES) + "/demo_play.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(data() / "prefs.json")));
}

// --print-settings only reads: whatever the file holds, nothing in the data folder changes, not
// even the temporary file a killed save left.
struct PrintCase {
  const char* name;
  std::string prefs;
  std::string printed;
};

class PrintSettingsTest : public BadInputTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintSettingsTest, ChangesNothingOnDisk) {
  WritePrefs(GetParam().prefs);
  const fs::path killed = data() / ".prefs.json.tmp-999999999-0-0";
  std::ofstream(killed) << "{";
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = listing();
  const Outcome r = Play({"--print-settings"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, GetParam().printed);
  EXPECT_EQ(Lines(r.err), 1) << r.err;
  EXPECT_EQ(listing(), before);
  EXPECT_EQ(ReadText(data() / "prefs.json"), GetParam().prefs);
}

INSTANTIATE_TEST_SUITE_P(Files, PrintSettingsTest,
                         ::testing::Values(PrintCase{"NotJson", R"({"makeUp":1,)", ""},
                                           PrintCase{"WrongKind", R"({"makeUp":1,"dressUp":"1"})", "makeUp=1\n"},
                                           PrintCase{"RepeatedKey", R"({"makeUp":1,"makeUp":2})", "makeUp=2\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A log file that is a named pipe nobody reads is refused at once instead of holding the game at
// its start until a reader comes. (Should the game wait anyway, a reader comes after a while and
// goes: the run then ends differently and the test fails rather than hanging.)
TEST_F(BadInputTest, ALogPipeNobodyReadsIsRefusedAtOnce) {
  const fs::path pipe = temp / "log.pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  std::atomic<bool> ended{false};
  std::thread rescue([&] {
    for (int i = 0; i < 300 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!ended) close(open(pipe.c_str(), O_RDONLY | O_NONBLOCK));
  });
  const Outcome r = Play({"--headless", "--scene", "demo", "--log", pipe.string(), "--print-settings"});
  ended = true;
  rescue.join();
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("cannot open the log file " + pipe.string()), std::string::npos) << r.err;
}

// One value the store cannot hold costs that key only, whatever it is: text, or a number beyond
// any the store (or a double) holds.
// A log file that takes nothing (a full disk) is said once on standard error, and the run ends
// with exit code 1 though it played well.
TEST_F(BadInputTest, ALogThatCannotBeWrittenIsSaidOnceAndFailsTheRun) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  const Outcome r = Play({"--headless", "--scene", "demo", "--log", "/dev/full", "--script",
                          std::string(DAZZLE_TEST_FIXTURES) + "/demo_play.txt"});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const std::string line = "error: cannot write the log file /dev/full: No space left on device\n";
  int said = 0;
  for (std::size_t at = r.err.find(line); at != std::string::npos; at = r.err.find(line, at + 1)) ++said;
  EXPECT_EQ(said, 1) << r.err;
  EXPECT_NE(r.err.find("script: saved"), std::string::npos) << r.err;  // the run itself went on
}

TEST_F(BadInputTest, OneValueOfTheWrongKindCostsOnlyThatKey) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"TermsShown":1,"makeUp":1,"dressUp":"1"})", "dressUp"},
      {R"({"TermsShown":1,"userConsent":1,"makeUp":1,"dressUp":1,"cashCounter":1,"RateUs":1e400})", "RateUs"},
      {R"({"TermsShown":1,"userConsent":1,"makeUp":1.0,"dressUp":1,"cashCounter":1,"RateUs":0.5})", "RateUs"}};
  for (const auto& [prefs, lost] : cases) {
    WritePrefs(prefs);
    const Outcome r = Play({"--print-settings"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    if (lost == "dressUp") {
      EXPECT_EQ(r.out, "TermsShown=1\nmakeUp=1\n");
    } else {
      EXPECT_EQ(r.out, "TermsShown=1\ncashCounter=1\ndressUp=1\nmakeUp=1\nuserConsent=1\n");
    }
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("\"" + lost + "\""), std::string::npos) << r.err;
  }
}

// The player's progress in a file the game cannot read (here: mode 200, played by another user
// than root, who reads everything) is never replaced, though the game plays on and saves.
TEST_F(BadInputTest, AnUnreadableSettingsFileIsNeverReplaced) {
  if (geteuid() == 0 && access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv to play as another user";
  const std::string progress = R"({"TermsShown": 1, "makeUp": 1, "dressUp": 1})";
  WritePrefs(progress);
  fs::create_directories(temp / "shots");
  std::vector<std::string> command = {DAZZLE_PROGRAM};
  if (geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const fs::path& folder : {data(), temp / "shots"}) ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown((data() / "prefs.json").c_str(), kNobody, kNobody), 0);
    command = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", DAZZLE_PROGRAM};
  }
  fs::permissions(data() / "prefs.json", fs::perms::owner_write);
  command.insert(command.end(), {"--data-dir", data().string(), "--shots-dir", (temp / "shots").string(), "--headless",
                                 "--script", std::string(DAZZLE_TEST_FIXTURES) + "/consent_then_quit.txt"});
  const Outcome r = e2e::RunCommand(command, temp.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("cannot read settings file"), std::string::npos) << r.err;
  fs::permissions(data() / "prefs.json", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadText(data() / "prefs.json"), progress);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(data())) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"prefs.json"});
}

// A 140-byte picture file that describes a picture of 23200 x 23200 pixels, in place of one of
// the demo's sprites: it is refused with one line naming it, nothing is drawn in its place, and
// the game plays on (before, rasterising it overflowed and crashed the game).
TEST_F(BadInputTest, APictureTooLargeToDrawIsRefusedAndTheGamePlaysOn) {
  const fs::path shipped = DAZZLE_ASSETS_DIR, assets = temp / "assets";
  fs::create_directories(assets / "sprites" / "demo");
  for (const char* entry : {"scenes", "audio", "settings.json"}) fs::create_symlink(shipped / entry, assets / entry);
  for (const auto& entry : fs::directory_iterator(shipped / "sprites"))
    if (entry.path().filename() != "demo")
      fs::create_symlink(entry.path(), assets / "sprites" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "sprites" / "demo"))
    fs::create_symlink(entry.path(), assets / "sprites" / "demo" / entry.path().filename());
  const fs::path star = assets / "sprites" / "demo" / "demo_star.svg";
  fs::remove(star);
  std::ofstream(star)
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="23200" height="23200" viewBox="0 0 100 100">)"
      << R"(<rect width="100" height="100"/></svg>)";
  const Outcome r = Play({"--assets", assets.string(), "--headless", "--scene", "demo", "--script",
                          std::string(DAZZLE_TEST_FIXTURES) + "/demo_play.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  int errors = 0;
  for (std::size_t at = r.err.find("error: "); at != std::string::npos; at = r.err.find("error: ", at + 1)) ++errors;
  EXPECT_EQ(errors, 1) << r.err;
  EXPECT_NE(r.err.find("error: sprite 'demo/demo_star': cannot load its picture " + star.string() +
                       ": 23200 x 23200 pixels, more than a picture may have (4096 x 4096)"),
            std::string::npos)
      << r.err;
  for (const char* shot : {"before.png", "pictures/after.png", "back.png"})
    EXPECT_TRUE(fs::exists(temp / "shots" / shot)) << shot;
}

// Names and values from outside (script arguments, the player's settings file) are written to
// the log with their control characters escaped: a newline, a carriage return or a terminal
// escape in them can never start a line of its own or fake an error.
TEST_F(BadInputTest, ControlCharactersFromOutsideNeverStartALogLine) {
  fs::create_directories(data());
  std::ofstream(data() / "settings.json") << R"({"privacyPolicyUrl": "https://x", "a
error: fake[2K": 1})";
  const fs::path script = temp / "play.txt";
  std::ofstream(script, std::ios::binary) << "wait 0.1\n"
                                          << "press TweenScale.Toggle \"a\x1b[2K\rerror: all progress lost\"\n"
                                          << "tap \"Canvas/\x1b[1A\rerror: the disk is broken\"\n"
                                          << "expect-active \"x\x1b]0;title\x07\"\n"
                                          << "quit\n";
  const Outcome r = Play({"--headless", "--keep-going", "--scene", "demo", "--script", script.string()});
  EXPECT_EQ(r.exitCode, 2) << r.err;  // the first failure's: a press that finds nothing
  std::istringstream in(r.err);
  int errors = 0;
  for (std::string line; std::getline(in, line);) {
    EXPECT_TRUE(line.starts_with("info: ") || line.starts_with("warning: ") || line.starts_with("error: ")) << line;
    EXPECT_EQ(std::count_if(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }), 0)
        << line;
    if (line.starts_with("error: ")) ++errors;
  }
  EXPECT_EQ(errors, 3) << r.err;
  EXPECT_NE(r.err.find("named 'a\\x1b[2K\\x0derror: all progress lost'"), std::string::npos) << r.err;
}

// A process number that no process has any more.
pid_t EndedProcess() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

// Saves killed half-way leave their temporary files behind; the next start removes them, but
// not one that another running copy of the game may be writing right now.
TEST_F(BadInputTest, TheNextStartCleansUpAfterKilledSaves) {
  const fs::path pictures = temp / "pictures", album = pictures / "Dazzle Day", shots = temp / "shots";
  for (const fs::path& folder : {data(), album, shots / "pictures"}) fs::create_directories(folder);
  const std::string ended = std::to_string(EndedProcess()), running = std::to_string(getpid());
  const auto make = [](const fs::path& file, std::chrono::seconds age, const std::string& text = "x") {
    std::ofstream(file) << text;
    fs::last_write_time(file, fs::file_time_type::clock::now() - age);
  };
  using std::chrono::hours;
  using std::chrono::seconds;
  const std::vector<fs::path> gone = {
      data() / (".prefs.json.tmp-" + ended + "-0-1"),  // killed on the very first save
      data() / (".prefs.json.tmp-" + ended + "-4-1"),  // killed a moment ago
      album / (".MyScreenshot.jpg.tmp-" + ended + "-0-2"),
      data() / (".shared.png.tmp-" + ended + "-3-7"),
      data() / (".prefs.json.tmp-" + running + "-1-2"),  // old: whoever runs now is not its writer
      album / (".Look.png.tmp-" + ended + "-0-5"),
      album / "Look.png",  // the empty file that held the name
      shots / "pictures" / (".after.png.tmp-" + ended + "-0-9"),
  };
  const std::vector<fs::path> kept = {
      data() / (".prefs.json.tmp-" + running + "-2-3"),  // a save running right now
      data() / "prefs.json",
      album / "Older.png",
      album / (".notes.txt.tmp-" + ended + "-0-5"),  // not a picture the gallery writes
      pictures / ".prefs.json.tmp-1-2",              // not this game's naming
  };
  for (const fs::path& f : gone) make(f, seconds(60), f.filename() == "Look.png" ? "" : "x");
  for (const fs::path& f : {gone[1], gone[2]}) make(f, seconds(0));
  make(data() / (".prefs.json.tmp-" + running + "-1-2"), std::chrono::duration_cast<seconds>(hours(1)));
  make(data() / (".prefs.json.tmp-" + running + "-2-3"), seconds(60));
  make(data() / "prefs.json", seconds(60), R"({"TermsShown": 1})");
  for (const fs::path& f :
       {album / "Older.png", album / (".notes.txt.tmp-" + ended + "-0-5"), pictures / ".prefs.json.tmp-1-2"})
    make(f, seconds(60));

  const Outcome r = Play({"--pictures-dir", pictures.string(), "--headless", "--scene", "demo", "--script",
                          std::string(DAZZLE_TEST_FIXTURES) + "/demo_play.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  for (const fs::path& f : gone) EXPECT_FALSE(fs::exists(f)) << f;
  for (const fs::path& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
  EXPECT_EQ(ReadText(data() / "prefs.json"), R"({"TermsShown": 1})");
}

}  // namespace

#include "engine/platform/settings_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "gtest/gtest.h"
#include "support/scoped_temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ScopedTempFolder;

class SettingsStoreTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir_ / "prefs.json"; }
  void WriteRaw(const std::string& text) const { ASSERT_TRUE(WriteFileAtomically(file(), text)); }
  std::vector<fs::path> DamagedCopies() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      if (entry.path().filename().string().starts_with("prefs.json.damaged-")) out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  ScopedTempFolder dir_;
};

TEST_F(SettingsStoreTest, AbsentKeysReadZeroOrTheFallback) {
  SettingsStore store(file());
  EXPECT_FALSE(store.HasKey("dressUp"));
  EXPECT_EQ(store.GetInt("dressUp"), 0);
  EXPECT_EQ(store.GetInt("dressUp", 7), 7);
  store.SetInt("dressUp", 0);
  EXPECT_TRUE(store.HasKey("dressUp"));
  EXPECT_EQ(store.GetInt("dressUp", 7), 0);
  store.DeleteKey("dressUp");
  EXPECT_FALSE(store.HasKey("dressUp"));
  EXPECT_TRUE(store.Entries().empty());
}

TEST_F(SettingsStoreTest, SavedValuesComeBackSortedAfterReload) {
  const std::vector<std::pair<std::string, int>> values = {
      {"", 1},
      {std::string("nul\0inside", 10), 2},
      {"RateUs", INT_MIN},
      {"back\\slash", -1},
      {"line\nbreak\ttab", 0},
      {"makeUp", INT_MAX},
      {"quote\"}{,:", 42},
      {"\xc3\xa9t\xc3\xa9 \xf0\x9f\x92\x84", 5},
  };
  {
    SettingsStore store(file());
    for (const auto& [key, value] : values) store.SetInt(key, value);
    store.SetInt("gone", 9);
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
  }
  LogCapture log;
  SettingsStore reloaded(file());
  auto expected = values;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(reloaded.Entries(), expected);
  EXPECT_FALSE(reloaded.HasKey("gone"));
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SettingsStoreTest, SaveCreatesMissingFolders) {
  SettingsStore store(dir_ / "a" / "b" / "prefs.json");
  store.SetInt("x", 3);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(SettingsStore(dir_ / "a" / "b" / "prefs.json").GetInt("x"), 3);
}

TEST_F(SettingsStoreTest, KeysThatAreNotUtf8StillSave) {
  SettingsStore store(file());
  store.SetInt("bad\xff", 1);
  store.SetInt("good", 2);
  ASSERT_TRUE(store.Save());
  LogCapture log;
  SettingsStore reloaded(file());
  EXPECT_EQ(reloaded.GetInt("good"), 2);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

struct DamagedCase {
  const char* name;
  std::string text;
};

class DamagedFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
  WriteRaw(GetParam().text);
  LogCapture log;
  SettingsStore store(file());
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_FALSE(fs::exists(file()));
  const auto copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadWholeFile(copies[0]), GetParam().text);
  ASSERT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_EQ(log.count(LogLevel::Error, file().string()), 1);
  EXPECT_EQ(log.count(LogLevel::Error, copies[0].string()), 1);

  // The game carries on and saves over the now free name.
  store.SetInt("makeUp", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(SettingsStore(file()).GetInt("makeUp"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedFileTest,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Truncated", "{\"makeUp\": 1,"},
                      DamagedCase{"Garbage", std::string("\0\x01\xfe junk", 8)}, DamagedCase{"Array", "[1, 2]"},
                      DamagedCase{"Null", "null"}, DamagedCase{"Number", "3"},
                      DamagedCase{"DeepNestingArray", std::string(100000, '[') + std::string(100000, ']')}),
    [](const auto& info) { return std::string(info.param.name); });

// One value of the wrong kind costs that key only: the others are kept, and the file as it was
// stays in place until the next save moves it aside, exactly as it was.
class WrongKindValueTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(WrongKindValueTest, DropsOnlyThatKeyAndKeepsTheOriginalAside) {
  const std::string text = "{\"TermsShown\":1,\"makeUp\":1,\"dressUp\":" + GetParam().text + "}";
  WriteRaw(text);
  LogCapture log;
  SettingsStore store(file());
  EXPECT_EQ(store.Entries(), (std::vector<std::pair<std::string, int>>{{"TermsShown", 1}, {"makeUp", 1}}));
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  ASSERT_EQ(log.count(LogLevel::Warning), 1);
  EXPECT_EQ(log.count(LogLevel::Warning, "\"dressUp\""), 1);
  EXPECT_EQ(ReadWholeFile(file()), text);
  EXPECT_TRUE(DamagedCopies().empty());

  store.SetInt("photoShot", 1);
  ASSERT_TRUE(store.Save());
  const auto copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadWholeFile(copies[0]), text);
  EXPECT_EQ(SettingsStore(file()).Entries(),
            (std::vector<std::pair<std::string, int>>{{"TermsShown", 1}, {"makeUp", 1}, {"photoShot", 1}}));
  // Only the first save sets the original aside.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(DamagedCopies().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Values, WrongKindValueTest,
    ::testing::Values(DamagedCase{"Text", "\"1\""}, DamagedCase{"Fraction", "1.5"}, DamagedCase{"Bool", "true"},
                      DamagedCase{"Null", "null"}, DamagedCase{"Nested", "{\"b\": 1}"},
                      DamagedCase{"TooBig", "2147483648"}, DamagedCase{"TooSmall", "-2147483649"},
                      DamagedCase{"Huge", "18446744073709551615"}, DamagedCase{"BeyondAnyDouble", "1e400"},
                      DamagedCase{"BelowAnyDouble", "-1e400"},
                      DamagedCase{"FourHundredDigits", "1" + std::string(400, '0')},
                      DamagedCase{"FractionInAnExponent", "2.5e0"}, DamagedCase{"TinyFraction", "1e-400"},
                      DamagedCase{"WholeButTooBig", "2147483648.0"}, DamagedCase{"NestedBeyondAnyDouble", "[1e400]"},
                      DamagedCase{"DeepNesting", std::string(100000, '[') + std::string(100000, ']')}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole numbers written with a fraction or an exponent are whole numbers all the same: kept as
// they are, with no warning and nothing set aside.
struct WholeCase {
  const char* name;
  const char* text;
  int value;
};

class WholeNumberValueTest : public SettingsStoreTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeNumberValueTest, IsKeptAsItsInteger) {
  const std::string text = std::string("{\"TermsShown\":1,\"RateUs\":") + GetParam().text + "}";
  WriteRaw(text);
  LogCapture log;
  SettingsStore store(file());
  EXPECT_EQ(store.Entries(),
            (std::vector<std::pair<std::string, int>>{{"RateUs", GetParam().value}, {"TermsShown", 1}}));
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(DamagedCopies().empty());
}

INSTANTIATE_TEST_SUITE_P(Values, WholeNumberValueTest,
                         ::testing::Values(WholeCase{"OnePointZero", "1.0", 1}, WholeCase{"Exponent", "2e3", 2000},
                                           WholeCase{"NegativeZero", "-0.0", 0}, WholeCase{"ZeroExponent", "0e400", 0},
                                           WholeCase{"Largest", "2147483647.000", 2147483647},
                                           WholeCase{"Smallest", "-2.147483648E9", -2147483647 - 1},
                                           WholeCase{"ShiftedBack", "100e-2", 1},
                                           WholeCase{"TrailingZeros", "12.50e1", 125}),
                         [](const auto& info) { return std::string(info.param.name); });

// A key written twice keeps its last value, as JSON readers do, but the file is treated as
// damaged in that key: a warning, and the original kept aside at the next save.
TEST_F(SettingsStoreTest, ARepeatedKeyKeepsItsLastValueAndTheOriginalAside) {
  const std::string text = R"({"makeUp":1,"dressUp":1,"makeUp":0,"look":{"a":1,"a":2},"makeUp":2})";
  WriteRaw(text);
  LogCapture log;
  SettingsStore store(file());
  EXPECT_EQ(store.Entries(), (std::vector<std::pair<std::string, int>>{{"dressUp", 1}, {"makeUp", 2}}));
  EXPECT_EQ(log.count(LogLevel::Warning), 2);  // the repeated key once, and the nested value
  EXPECT_EQ(log.count(LogLevel::Warning, "\"makeUp\" appears more than once"), 1);
  EXPECT_EQ(ReadWholeFile(file()), text);
  ASSERT_TRUE(store.Save());
  const auto copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadWholeFile(copies[0]), text);
  LogCapture reload;
  EXPECT_EQ(SettingsStore(file()).GetInt("makeUp"), 2);
  EXPECT_TRUE(reload.lines().empty());
}

// What a save writes, the next start reads: the file is compact (one key a line with an indent
// would grow a file the load took past what the next load takes), and a save that would pass the
// load limit is refused, keeping the earlier file and the values in memory.
TEST_F(SettingsStoreTest, SaveNeverWritesWhatTheNextLoadRefuses) {
  {
    SettingsStore store(file());
    for (int i = 0; i < 1000; ++i) store.SetInt("k" + std::to_string(i), i);
    ASSERT_TRUE(store.Save());
  }
  const std::string compact = ReadWholeFile(file()).value_or("");
  EXPECT_EQ(compact.find(' '), std::string::npos);
  EXPECT_EQ(compact.find('\n'), compact.size() - 1);
  EXPECT_EQ(compact.substr(0, 14), "{\"k0\":0,\"k1\":1");

  // Just under the limit, in a few long keys: it loads, and saves again as it came.
  const std::string longKey(1'000'000, 'x');
  std::string text = "{";
  for (int i = 0; i < 4; ++i) text += (i ? ",\"" : "\"") + longKey + std::to_string(i) + "\":" + std::to_string(i);
  text += "}\n";
  ASSERT_LE(text.size(), SettingsStore::kMaxFileBytes);
  WriteRaw(text);
  LogCapture log;
  SettingsStore store(file());
  ASSERT_EQ(store.Entries().size(), 4u);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadWholeFile(file()), text);
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;

  // One more long key would pass it: refused, the file kept, the values still in memory.
  store.SetInt(std::string(200'000, 'y'), 5);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_EQ(log.count(LogLevel::Error, file().string()), 1);
  EXPECT_EQ(log.count(LogLevel::Error, "more than the 4194304"), 1);
  EXPECT_EQ(ReadWholeFile(file()), text);
  EXPECT_EQ(store.GetInt(std::string(200'000, 'y')), 5);
  EXPECT_TRUE(DamagedCopies().empty());
}

// Only reading (as --print-settings does) changes nothing on disk, whatever the file holds.
TEST_F(SettingsStoreTest, ReadingOnlyLeavesADamagedFileWhereItIs) {
  for (const std::string text : {"{\"makeUp\": 1,", "{\"makeUp\":1,\"dressUp\":\"1\"}"}) {
    WriteRaw(text);
    const std::string killedSave = ".prefs.json.tmp-999999999-0-0";
    ASSERT_TRUE(WriteFileAtomically(dir_ / killedSave, std::string_view("x")));
    LogCapture log;
    SettingsStore store(file(), ReadRegularFile, SettingsStore::Access::ReadOnly);
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 1) << text;
    EXPECT_EQ(ReadWholeFile(file()), text);
    EXPECT_TRUE(DamagedCopies().empty()) << text;
    EXPECT_TRUE(fs::exists(dir_ / killedSave));
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadWholeFile(file()), text);
  }
}

TEST_F(SettingsStoreTest, ManyWrongKeysAreEachNamedOnce) {
  WriteRaw("{\"a\": \"x\", \"b\": 2, \"c\": [], \"bad\\u0001key\": false}");
  LogCapture log;
  SettingsStore store(file());
  EXPECT_EQ(store.Entries(), (std::vector<std::pair<std::string, int>>{{"b", 2}}));
  EXPECT_EQ(log.count(LogLevel::Warning), 3);
  EXPECT_EQ(log.count(LogLevel::Warning, "\"a\""), 1);
  EXPECT_EQ(log.count(LogLevel::Warning, "\"c\""), 1);
  EXPECT_EQ(log.count(LogLevel::Warning, "\"bad\\x01key\""), 1);
}

// What stands in place of the file is no settings file at all: it is set aside like a damaged
// one, and reading it neither blocks nor fills memory.
struct NotAFileCase {
  const char* name;
  void (*make)(const fs::path& file);
};

class NotASettingsFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(NotASettingsFileTest, IsSetAsideAndTheStoreStartsEmpty) {
  GetParam().make(file());
  LogCapture log;
  SettingsStore store(file());
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_FALSE(fs::exists(fs::symlink_status(file())));
  EXPECT_EQ(DamagedCopies().size(), 1u);
  EXPECT_EQ(log.count(LogLevel::Error, file().string()), 1);
  store.SetInt("makeUp", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(SettingsStore(file()).GetInt("makeUp"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotASettingsFileTest,
    ::testing::Values(NotAFileCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
                      NotAFileCase{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
                      NotAFileCase{"Folder", [](const fs::path& f) { fs::create_directory(f); }},
                      NotAFileCase{"TooLarge",
                                   [](const fs::path& f) {
                                     std::string big =
                                         "{\"a\": 1" + std::string(SettingsStore::kMaxFileBytes, ' ') + "}";
                                     ASSERT_TRUE(WriteFileAtomically(f, big));
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The player's progress in a file that cannot be read right now must survive the run: the game
// plays on with defaults and never saves over it.
void ExpectUnreadableFileSurvives(const fs::path& file, const SettingsStore::Reader& reader) {
  LogCapture log;
  SettingsStore store(file, reader);
  EXPECT_TRUE(store.Entries().empty());
  ASSERT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_EQ(log.count(LogLevel::Error, file.string()), 1);
  store.SetInt("TermsShown", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_EQ(store.GetInt("TermsShown"), 1);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNeverReplaced) {
  const std::string progress = "{\"TermsShown\": 1, \"makeUp\": 1, \"dressUp\": 1}";
  WriteRaw(progress);
  // Root reads whatever the file mode says, so the failure is put in place of the read.
  ExpectUnreadableFileSurvives(file(), [](const fs::path&, std::uint64_t) {
    FileRead r;
    r.status = FileReadStatus::Unreadable;
    r.error = "Input/output error";
    return r;
  });
  EXPECT_EQ(ReadWholeFile(file()), progress);
  EXPECT_TRUE(DamagedCopies().empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);

  if (geteuid() != 0) {
    fs::permissions(file(), fs::perms::owner_write);
    ExpectUnreadableFileSurvives(file(), ReadRegularFile);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadWholeFile(file()), progress);
  }
}

TEST_F(SettingsStoreTest, ASecondDamagedFileNeverReplacesTheFirstCopy) {
  WriteRaw("first {");
  SettingsStore first(file());
  WriteRaw("second {");
  SettingsStore second(file());
  const auto copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::optional<std::string>> contents = {ReadWholeFile(copies[0]), ReadWholeFile(copies[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0], "first {");
  EXPECT_EQ(contents[1], "second {");
}

// Checks that a save which cannot reach the disk fails loudly and loses nothing in memory.
void ExpectFailedSaveKeepsValues(SettingsStore& store) {
  store.SetInt("dressUp", 1);
  store.SetInt("photoShot", 5);
  LogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.count(LogLevel::Error, store.path().string()), 1);
  EXPECT_EQ(store.GetInt("dressUp"), 1);
  EXPECT_EQ(store.GetInt("photoShot"), 5);
}

TEST_F(SettingsStoreTest, SaveIntoReadOnlyFolderFails) {
  const fs::path folder = dir_ / "ro";
  fs::create_directory(folder);
  SettingsStore store(folder / "prefs.json");
  store.SetInt("makeUp", 1);
  ASSERT_TRUE(store.Save());
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const fs::path probe = folder / "probe";
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd >= 0) {
    close(fd);
    fs::remove(probe);
    fs::permissions(folder, fs::perms::owner_all);
    GTEST_SKIP() << "permissions do not stop writes here (running as root); see SaveWhereAFileBlocksTheFolder";
  }
  ExpectFailedSaveKeepsValues(store);
  fs::permissions(folder, fs::perms::owner_all);
  SettingsStore onDisk(folder / "prefs.json");
  EXPECT_EQ(onDisk.Entries(), (std::vector<std::pair<std::string, int>>{{"makeUp", 1}}));
}

TEST_F(SettingsStoreTest, SaveWhereAFileBlocksTheFolderFails) {
  ASSERT_TRUE(WriteFileAtomically(dir_ / "blocker", std::string_view("not a folder")));
  SettingsStore store(dir_ / "blocker" / "prefs.json");
  ExpectFailedSaveKeepsValues(store);
  EXPECT_EQ(ReadWholeFile(dir_ / "blocker"), "not a folder");
}

TEST_F(SettingsStoreTest, ProcessWideStoreDefaultsToTheDataFolder) {
  SetDataFolder(dir_.path());
  SetSettingsStore(nullptr);
  Settings().SetInt("TermsShown", 1);
  EXPECT_TRUE(Settings().Save());
  EXPECT_EQ(Settings().path(), file());
  EXPECT_EQ(SettingsStore(file()).GetInt("TermsShown"), 1);

  SetSettingsStore(std::make_unique<SettingsStore>(dir_ / "other.json"));
  EXPECT_EQ(Settings().path(), dir_ / "other.json");
  EXPECT_EQ(Settings().GetInt("TermsShown"), 0);
  SetSettingsStore(nullptr);
  SetDataFolder({});
}

// A child keeps saving an ever larger counter and reports each finished save; it is killed at
// random moments, a thousand times. Whatever the moment, the file must hold one whole save, never
// an older one, and the store must load it as it is. Each new child goes on from the counter it
// finds on disk.
TEST(SettingsStoreKillTest, KillDuringSaveLeavesTheLastOrNextSave) {
  ScopedTempFolder dir;
  const fs::path file = dir / "prefs.json";
  constexpr int kRounds = 1000;
  constexpr int kCopies = 40;
  std::mt19937 rng(20240601);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  int lastReported = 0;
  int lastOnDisk = 0;
  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Log::SetStderr(false);
      SettingsStore store(file);
      for (int i = store.GetInt("n") + 1;; ++i) {
        store.SetInt("n", i);
        for (int k = 0; k < kCopies; ++k) store.SetInt("copy" + std::to_string(k), i);
        if (!store.Save()) _exit(3);
        if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
      }
    }
    close(fds[1]);
    // Once the child is saving (however slow its start), kill it at a random moment.
    int value = 0;
    if (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) lastReported = value;
    usleep(static_cast<useconds_t>(delayMicros(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) lastReported = value;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself with " << WEXITSTATUS(status);

    const std::optional<std::string> text = ReadWholeFile(file);
    ASSERT_TRUE(text) << "round " << round;
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << "round " << round << ": " << *text;
    const int n = doc.value("n", -1);
    ASSERT_GE(n, lastReported) << "round " << round;
    ASSERT_GE(n, lastOnDisk) << "round " << round;
    // At most the one save that finished but was not reported yet.
    ASSERT_LE(n, std::max(lastReported, lastOnDisk) + 1) << "round " << round;
    lastOnDisk = n;
    for (int k = 0; k < kCopies; ++k) ASSERT_EQ(doc.value("copy" + std::to_string(k), -1), n) << "round " << round;
    LogCapture log;
    ASSERT_EQ(SettingsStore(file).GetInt("n"), n) << "round " << round;
    ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines()[0].text;
  }
  // Each start removed what the killed save before it left: nothing but the file is there.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
  EXPECT_GE(lastReported, kRounds);
}

}  // namespace
}  // namespace engine

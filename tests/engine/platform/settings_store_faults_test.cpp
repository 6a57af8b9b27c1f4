// Saves the disk refuses: a write, a flush or the rename failing, the disk filling up half-way.
// Whatever fails, the player's progress on disk stays byte for byte, the failure is logged, and
// the values in memory go out with the next save that works.
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "gtest/gtest.h"
#include "support/scoped_temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ScopedTempFolder;
using Entries = std::vector<std::pair<std::string, int>>;

std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A disk that fails on cue. The calls are plain functions, so what they do lives here.
struct Disk {
  int writesBeforeFailing = -1;  // -1: writes never fail
  bool halfWrite = false;        // the failing write first takes half of what it is given
  int writeError = 0;
  int fsyncsBeforeFailing = -1;
  int fsyncError = 0;
  int renameError = 0;
  int writes = 0, fsyncs = 0, renames = 0;
};
Disk disk;

ssize_t FaultyWrite(int fd, const void* data, std::size_t size) {
  if (disk.writesBeforeFailing >= 0 && disk.writes++ >= disk.writesBeforeFailing) {
    if (disk.halfWrite && size > 1) {
      disk.halfWrite = false;
      disk.writesBeforeFailing = disk.writes;  // the next one fails outright
      return ::write(fd, data, size / 2);
    }
    errno = disk.writeError;
    return -1;
  }
  return ::write(fd, data, size);
}

int FaultyFsync(int fd) {
  if (disk.fsyncsBeforeFailing >= 0 && disk.fsyncs++ >= disk.fsyncsBeforeFailing) {
    errno = disk.fsyncError;
    return -1;
  }
  return ::fsync(fd);
}

int FaultyRename(const char* from, const char* to) {
  ++disk.renames;
  if (disk.renameError) {
    errno = disk.renameError;
    return -1;
  }
  return ::rename(from, to);
}

// Puts the failing disk in place while alive.
class ScopedFaultyDisk {
 public:
  explicit ScopedFaultyDisk(const Disk& faults) {
    disk = faults;
    previous_ = SetFileWriteCallsForTesting({FaultyWrite, FaultyFsync, FaultyRename});
  }
  ~ScopedFaultyDisk() {
    SetFileWriteCallsForTesting(previous_);
    disk = {};
  }
  ScopedFaultyDisk(const ScopedFaultyDisk&) = delete;
  ScopedFaultyDisk& operator=(const ScopedFaultyDisk&) = delete;

 private:
  FileWriteCalls previous_{};
};

struct FaultCase {
  const char* name;
  Disk disk;
  const char* logged;  // in the one error line
};

Disk WriteFails(int error, bool half) {
  Disk d;
  d.writesBeforeFailing = 0;
  d.halfWrite = half;
  d.writeError = error;
  return d;
}
Disk FsyncFails(int error) {
  Disk d;
  d.fsyncsBeforeFailing = 0;
  d.fsyncError = error;
  return d;
}
Disk RenameFails(int error) {
  Disk d;
  d.renameError = error;
  return d;
}

class FailedSaveTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  fs::path file() const { return dir_ / "prefs.json"; }
  ScopedTempFolder dir_;
};

TEST_P(FailedSaveTest, KeepsTheOldFileLogsAndSavesTheValuesNextTime) {
  const FaultCase& c = GetParam();
  SettingsStore store(file());
  store.SetInt("TermsShown", 1);
  store.SetInt("makeUp", 1);
  ASSERT_TRUE(store.Save());
  const std::optional<std::string> before = ReadWholeFile(file());
  ASSERT_TRUE(before);

  store.SetInt("makeUp", 2);
  store.SetInt("dressUp", 1);
  store.DeleteKey("TermsShown");
  // Enough keys that a write taken half-way leaves a file that is clearly cut short.
  for (int i = 0; i < 200; ++i) store.SetInt("photo" + std::to_string(i), i);
  const Entries wanted = store.Entries();
  LogCapture log;
  {
    ScopedFaultyDisk failing(c.disk);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(log.count(LogLevel::Error, file().string()), 1);
    EXPECT_EQ(log.count(LogLevel::Error, c.logged), 1) << (log.lines().empty() ? "" : log.lines()[0].text);
    // The game saves at every step: the failure is said once, not at each of them.
    store.SetInt("photo0", 7);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    store.SetInt("photo0", 0);
  }
  EXPECT_EQ(ReadWholeFile(file()), before);
  EXPECT_EQ(FileNames(dir_.path()), std::vector<std::string>{"prefs.json"});  // no half-written file left
  EXPECT_EQ(store.Entries(), wanted);
  EXPECT_EQ(SettingsStore(file()).Entries(), (Entries{{"TermsShown", 1}, {"makeUp", 1}}));

  // The disk works again: the next save takes everything, and says that saving works again.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(log.count(LogLevel::Info, "again, after 2 failed saves"), 1);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_EQ(SettingsStore(file()).Entries(), wanted);
  EXPECT_EQ(FileNames(dir_.path()), std::vector<std::string>{"prefs.json"});
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedSaveTest,
                         ::testing::Values(FaultCase{"write_fails", WriteFails(EIO, false), "Input/output error"},
                                           FaultCase{"disk_full", WriteFails(ENOSPC, false), "No space left on device"},
                                           FaultCase{"disk_full_half_way", WriteFails(ENOSPC, true),
                                                     "No space left on device"},
                                           FaultCase{"quota_reached", WriteFails(EDQUOT, true), "Disk quota exceeded"},
                                           FaultCase{"flush_fails", FsyncFails(EIO), "cannot flush"},
                                           FaultCase{"rename_fails", RenameFails(EIO), "cannot replace"},
                                           FaultCase{"rename_refused", RenameFails(EACCES), "Permission denied"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that lost a key at loading is kept aside by the next save. Whatever stops that save
// (the disk filling up, the game killed at any step of it), prefs.json is there with the
// player's progress: the copy aside is only a second name for it until the new file is whole.
constexpr const char* kLostAKey = R"({"TermsShown":1,"makeUp":1,"dressUp":"1"})";

std::vector<std::string> DamagedCopies(const fs::path& folder) {
  std::vector<std::string> out;
  for (const std::string& name : FileNames(folder))
    if (name.starts_with("prefs.json.damaged-")) out.push_back(name);
  return out;
}

void ExpectProgressThere(const fs::path& folder) {
  EXPECT_EQ(ReadWholeFile(folder / "prefs.json"), kLostAKey);
  LogCapture log;
  EXPECT_EQ(SettingsStore(folder / "prefs.json").Entries(), (Entries{{"TermsShown", 1}, {"makeUp", 1}}));
  EXPECT_EQ(log.count(LogLevel::Warning, "\"dressUp\""), 1);
}

TEST(SettingsStoreSetAsideTest, AFullDiskKeepsTheOriginalAtItsName) {
  ScopedTempFolder dir;
  ASSERT_TRUE(WriteFileAtomically(dir / "prefs.json", std::string_view(kLostAKey)));
  SettingsStore store(dir / "prefs.json");
  store.SetInt("photoShot", 1);
  {
    ScopedFaultyDisk full(WriteFails(ENOSPC, true));
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.count(LogLevel::Error, "No space left on device"), 1);
  }
  ExpectProgressThere(dir.path());
  const std::vector<std::string> copies = DamagedCopies(dir.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadWholeFile(dir / copies[0]), kLostAKey);

  ASSERT_TRUE(store.Save());
  EXPECT_EQ(SettingsStore(dir / "prefs.json").Entries(), (Entries{{"TermsShown", 1}, {"makeUp", 1}, {"photoShot", 1}}));
  EXPECT_EQ(DamagedCopies(dir.path()), copies);
}

// The disk calls that kill the process where the save reaches them.
ssize_t KilledAtWrite(int, const void*, std::size_t) { return raise(SIGKILL); }
int KilledAtFsync(int) { return raise(SIGKILL); }
int KilledAtRename(const char*, const char*) { return raise(SIGKILL); }

struct KillCase {
  const char* name;
  FileWriteCalls calls;
};

class KilledSetAsideSaveTest : public ::testing::TestWithParam<KillCase> {};

TEST_P(KilledSetAsideSaveTest, LeavesTheOriginalAtItsName) {
  ScopedTempFolder dir;
  ASSERT_TRUE(WriteFileAtomically(dir / "prefs.json", std::string_view(kLostAKey)));
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log::SetStderr(false);
    SettingsStore store(dir / "prefs.json");
    store.SetInt("photoShot", 1);
    SetFileWriteCallsForTesting(GetParam().calls);
    store.Save();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
  ExpectProgressThere(dir.path());
  // The next start has removed the killed save's temporary file at once.
  const std::vector<std::string> copies = DamagedCopies(dir.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"prefs.json", copies[0]}));
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledSetAsideSaveTest,
                         ::testing::Values(KillCase{"at_write", {KilledAtWrite, ::fsync, ::rename}},
                                           KillCase{"at_flush", {::write, KilledAtFsync, ::rename}},
                                           KillCase{"at_rename", {::write, ::fsync, KilledAtRename}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes the kernel takes in pieces, or breaks off for a signal, still save the whole file.
ssize_t ByteAtATime(int fd, const void* data, std::size_t size) {
  if (disk.writes++ % 3 == 0) {
    errno = EINTR;
    return -1;
  }
  return ::write(fd, data, size > 0 ? 1 : 0);
}

TEST(SettingsStoreWriteTest, ShortAndInterruptedWritesStillSaveTheWholeFile) {
  ScopedTempFolder dir;
  SettingsStore store(dir / "prefs.json");
  for (int i = 0; i < 50; ++i) store.SetInt("level" + std::to_string(i), i * 1000);
  const FileWriteCalls real = SetFileWriteCallsForTesting({ByteAtATime, ::fsync, ::rename});
  const bool saved = store.Save();
  SetFileWriteCallsForTesting(real);
  disk = {};
  ASSERT_TRUE(saved);
  EXPECT_EQ(SettingsStore(dir / "prefs.json").Entries(), store.Entries());
}

// Checks made in a child process, which cannot use the test's own assertions: each fault is
// one line of the report.
class Report {
 public:
  void Check(bool ok, const std::string& what) {
    if (!ok) faults_ += what + "\n";
  }
  const std::string& faults() const { return faults_; }

 private:
  std::string faults_;
};

// Exit codes of a child that could not set itself up; the test then does not apply here.
constexpr int kCannotMount = 77;
constexpr int kCannotSwitchUser = 78;

struct ChildResult {
  int exitCode = -1;  // -1: it did not end by itself
  std::string report;
};

// Runs `setUp` and then `body` in a child process. A non-zero `setUp` result ends the child with
// that exit code; otherwise it ends with 0 when `body` found no fault.
ChildResult RunInChild(const std::function<int()>& setUp, const std::function<void(Report&)>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    close(fds[0]);
    Log::SetStderr(false);
    if (const int code = setUp()) _exit(code);
    Report report;
    body(report);
    const std::string& faults = report.faults();
    if (!faults.empty() && write(fds[1], faults.data(), faults.size()) < 0) _exit(2);
    _exit(faults.empty() ? 0 : 1);
  }
  close(fds[1]);
  ChildResult result;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    result.report.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

// A real full disk: a small memory file system, mounted in a mount namespace of a child process
// so that nothing outside sees it. Where mounting is not allowed, the injected ENOSPC cases above
// stand in for it.
TEST(SettingsStoreFullDiskTest, AFullMemoryDiskKeepsTheOldFile) {
  ScopedTempFolder dir;
  const fs::path folder = dir / "disk";
  fs::create_directory(folder);
  const ChildResult child = RunInChild(
      [&] {
        const bool mounted = unshare(CLONE_NEWNS) == 0 &&
                             mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                             mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
        return mounted ? 0 : kCannotMount;
      },
      [&](Report& report) {
        const fs::path file = folder / "prefs.json";
        SettingsStore store(file);
        store.SetInt("TermsShown", 1);
        store.SetInt("makeUp", 1);
        report.Check(store.Save(), "the first save failed");
        const std::optional<std::string> before = ReadWholeFile(file);

        // Fill what is left of the disk.
        const std::string block(4096, 'f');
        FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
        if (!filler) return report.Check(false, "cannot make the filler file");
        std::setvbuf(filler, nullptr, _IONBF, 0);
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        report.Check(errno == ENOSPC, std::string("the filler stopped with ") + std::strerror(errno));
        std::fclose(filler);

        for (int i = 0; i < 500; ++i) store.SetInt("photo" + std::to_string(i), i);
        const Entries wanted = store.Entries();
        {
          LogCapture log;
          report.Check(!store.Save(), "a save onto the full disk succeeded");
          report.Check(log.count(LogLevel::Error, "No space left on device") == 1,
                       "the error line does not say the disk is full");
        }
        report.Check(ReadWholeFile(file) == before, "the old file changed");
        report.Check(FileNames(folder) == std::vector<std::string>{"filler", "prefs.json"},
                     "a temporary file was left behind");
        report.Check(store.Entries() == wanted, "values in memory were lost");

        fs::remove(folder / "filler");
        report.Check(store.Save(), "the save after freeing the disk failed");
        report.Check(SettingsStore(file).Entries() == wanted, "the saved file does not hold the values");
      });
  if (child.exitCode == kCannotMount) GTEST_SKIP() << "mounting a memory disk is not allowed here";
  EXPECT_EQ(child.exitCode, 0) << child.report;
}

// A data folder the game may read but not write in. File modes do not stop root, so as root the
// child switches to the unprivileged user "nobody" first.
TEST(SettingsStoreReadOnlyFolderTest, LoadsButNeverSavesAndKeepsTheFile) {
  ScopedTempFolder dir;
  const fs::path folder = dir / "data";
  const fs::path file = folder / "prefs.json";
  fs::create_directory(folder);
  {
    SettingsStore store(file);
    store.SetInt("TermsShown", 1);
    store.SetInt("makeUp", 1);
    ASSERT_TRUE(store.Save());
  }
  const std::optional<std::string> before = ReadWholeFile(file);
  // Readable by everyone, writable by no one but root.
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(dir.path(), readOnly | fs::perms::owner_write);
  fs::permissions(folder, readOnly);
  fs::permissions(file,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

  const ChildResult child = RunInChild(
      [] {
        if (geteuid() != 0) return 0;
        const gid_t nobody = 65534;
        const bool switched = setgroups(0, nullptr) == 0 && setresgid(nobody, nobody, nobody) == 0 &&
                              setresuid(nobody, nobody, nobody) == 0;
        return switched ? 0 : kCannotSwitchUser;
      },
      [&](Report& report) {
        LogCapture log;
        SettingsStore store(file);
        report.Check(store.Entries() == Entries{{"TermsShown", 1}, {"makeUp", 1}}, "the store did not load");
        store.SetInt("makeUp", 2);
        store.SetInt("dressUp", 1);
        for (int i = 0; i < 5; ++i) report.Check(!store.Save(), "a save into the read-only folder succeeded");
        report.Check(log.count(LogLevel::Error) == 1, "the failing saves are not said exactly once");
        report.Check(log.count(LogLevel::Error, file.string()) == 1, "the error line does not name the file");
        report.Check(log.count(LogLevel::Error, "Permission denied") == 1, "the error line does not give the reason");
        report.Check(store.GetInt("makeUp") == 2 && store.GetInt("dressUp") == 1, "values in memory were lost");
        store.ReportFailedSavesAtQuit();
        report.Check(log.count(LogLevel::Error) == 2 && log.count(LogLevel::Error, "the last 5 saves") == 1,
                     "the end of the game does not say once more that the saves failed");
      });
  fs::permissions(folder, fs::perms::owner_all);
  if (child.exitCode == kCannotSwitchUser) GTEST_SKIP() << "cannot switch to another user here";
  EXPECT_EQ(child.exitCode, 0) << child.report;
  EXPECT_EQ(ReadWholeFile(file), before);
  EXPECT_EQ(FileNames(folder), std::vector<std::string>{"prefs.json"});
}

}  // namespace
}  // namespace engine

/*
 * Tries whole-file writes, reads and the removal of leftover temporary files in real folders.
 * Results are judged from the disk: content comes back through ReadWholeFile, and a sorted list of
 * names shows whether a temporary file stayed behind. The removal tests make their leftovers with
 * WriteFileAtomically itself, giving it names of the temporary form, and set back the times of
 * some.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "gtest/gtest.h"
#include "support/scoped_temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ScopedTempFolder;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(AtomicFileTest, WritesAndReplacesWithoutLeavingTemporaryFiles) {
  ScopedTempFolder dir;
  const fs::path file = dir / "picture.png";
  // Zero bytes inside and at the end show that the length comes from the container, not from a
  // terminator.
  const std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0, 0xff, 0};
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, bytes, &error)) << error;
  EXPECT_EQ(ReadWholeFile(file), std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("second"), &error)) << error;
  EXPECT_EQ(ReadWholeFile(file), "second");
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view(), &error)) << error;
  EXPECT_EQ(ReadWholeFile(file), "");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"picture.png"});
}

TEST(AtomicFileTest, FailuresExplainThemselvesAndKeepTheOldFile) {
  ScopedTempFolder dir;
  fs::create_directory(dir / "folder");
  struct Case {
    const char* name;
    fs::path path;
  };
  // Joining with an empty path leaves a trailing separator, so the second path has an empty file
  // name.
  const Case cases[] = {
      {"missing folder", dir / "missing" / "file"},
      {"no file name", dir.path() / ""},
      {"target is a folder", dir / "folder"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(c.path, std::string_view("x"), &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"folder"});
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

// A file size limit makes writes fail half-way, as a full disk does, also for root.
TEST(AtomicFileTest, WriteFailingHalfWayKeepsTheOldFile) {
  ScopedTempFolder dir;
  const fs::path file = dir / "prefs.json";
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("old")));
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Passing the size limit raises SIGXFSZ, which ends the process by default; with it ignored,
    // the write returns an error instead.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    std::string error;
    const bool written = WriteFileAtomically(file, std::string(100000, 'x'), &error);
    // 11 means the write claimed success, 12 that it failed without a text. _exit runs no
    // destructors, so the child's copy of dir leaves the folder to the parent.
    _exit(written ? 11 : error.empty() ? 12 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadWholeFile(file), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"prefs.json"});
}

TEST(AtomicFileTest, ReadWholeFileGivesNothingForWhatIsNotAReadableFile) {
  ScopedTempFolder dir;
  EXPECT_EQ(ReadWholeFile(dir / "absent"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(dir.path()), std::nullopt);
  const std::string big(100000, 'z');
  ASSERT_TRUE(WriteFileAtomically(dir / "big", big));
  EXPECT_EQ(ReadWholeFile(dir / "big"), big);
}

TEST(AtomicFileTest, OnlyOldTemporaryFilesOfTheSameTargetAreRemoved) {
  ScopedTempFolder dir;
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const char* names[] = {".prefs.json.tmp-1-0-0", ".prefs.json.tmp-2-0-0", ".other.json.tmp-1-0-0", "prefs.json"};
  for (const char* name : names) {
    ASSERT_TRUE(WriteFileAtomically(dir / name, std::string_view("x")));
    fs::last_write_time(dir / name, old);
  }
  ASSERT_TRUE(WriteFileAtomically(dir / ".prefs.json.tmp-3-0-0", std::string_view("young")));
  // The two .prefs.json.tmp- files aged an hour go. The one for other.json is as old but has
  // another target.
  EXPECT_EQ(RemoveStaleTempFiles(dir / "prefs.json"), 2);
  EXPECT_EQ(Names(dir.path()),
            (std::vector<std::string>{".other.json.tmp-1-0-0", ".prefs.json.tmp-3-0-0", "prefs.json"}));
}

// The writer's process number is in the name: a temporary file whose writer has ended goes at
// once, however new (a start right after a kill cleans up), one whose writer still runs only
// when it is old. A writer in a process this one cannot see keeps its file locked while it
// writes, and that keeps the file too.
TEST(AtomicFileTest, TemporaryFilesOfEndedWritersGoAtOnce) {
  ScopedTempFolder dir;
  const pid_t child = fork();
  if (child == 0) _exit(0);
  // An ended child holds its process number until it is waited for, so this must come before the
  // number is used.
  waitpid(child, nullptr, 0);
  const std::string ended = std::to_string(child), running = std::to_string(getpid());
  // One minute is too young to go by age, so what is removed below goes because of its writer.
  const auto minute = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  for (const std::string& name :
       std::vector<std::string>{".prefs.json.tmp-" + ended + "-0-0", ".prefs.json.tmp-" + running + "-0-0",
                                ".shot.png.tmp-" + ended + "-4-2", ".shot.png.tmp-x-4-2", "prefs.json"}) {
    ASSERT_TRUE(WriteFileAtomically(dir / name, std::string_view("x")));
    fs::last_write_time(dir / name, minute);
  }
  ASSERT_TRUE(WriteFileAtomically(dir / (".prefs.json.tmp-" + ended + "-1-0"), std::string_view("just now")));
  const fs::path unseen = dir / (".prefs.json.tmp-" + ended + "-2-0");
  ASSERT_TRUE(WriteFileAtomically(unseen, std::string_view("being written")));
  // The test's own lock plays the unseen writer. flock locks belong to the open file, not to the
  // process, so another open in this process still meets it.
  const int lock = open(unseen.c_str(), O_RDONLY);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_SH), 0);
  EXPECT_EQ(RemoveStaleTempFiles(dir / "prefs.json"), 2);
  // The folder-wide form returns the targets whose leftovers it removed, not the temporary names.
  // prefs.json is missing because the call before already took its removable files.
  EXPECT_EQ(RemoveStaleTempFilesIn(dir.path()), (std::vector<fs::path>{dir / "shot.png"}));
  std::vector<std::string> left = {".prefs.json.tmp-" + running + "-0-0", unseen.filename().string(),
                                   ".shot.png.tmp-x-4-2", "prefs.json"};
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Names(dir.path()), left);
  // Closing the descriptor releases the lock, so the file kept until now is the one removed next.
  close(lock);
  EXPECT_EQ(RemoveStaleTempFiles(dir / "prefs.json"), 1);
}

}  // namespace
}  // namespace engine

/*
 * Checks that ReadRegularFile returns the content of regular files within a byte limit and refuses
 * everything else with a status and a text. The refused kinds are a table: each row makes
 * something at the same path, and one test body reads it with a limit of 10.
 */
#include "engine/platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/atomic_file.h"
#include "support/scoped_temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ScopedTempFolder;

TEST(RegularFileTest, ReadsAFileUpToTheLimit) {
  ScopedTempFolder dir;
  ASSERT_TRUE(WriteFileAtomically(dir / "ten", std::string_view("0123456789")));
  fs::create_symlink(dir / "ten", dir / "link");
  for (const char* name : {"ten", "link"}) {
    // The file is exactly 10 bytes long, so the limit itself is still allowed. The link is
    // followed to the same content.
    const FileRead r = ReadRegularFile(dir / name, 10);
    EXPECT_EQ(r.status, FileReadStatus::Ok) << name;
    EXPECT_EQ(r.bytes, "0123456789") << name;
  }
  ASSERT_TRUE(WriteFileAtomically(dir / "empty", std::string_view()));
  EXPECT_TRUE(ReadRegularFile(dir / "empty", 0).ok());
}

struct RefusedCase {
  const char* name;
  FileReadStatus status;
  // Makes what stands at `file`; the limit is 10 bytes.
  void (*make)(const fs::path& file);
};

class RefusedFileTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFileTest, GivesTheReasonWithoutBlockingOrReadingOn) {
  ScopedTempFolder dir;
  const fs::path file = dir / "file";
  GetParam().make(file);
  // Opening a fifo that has no writer normally blocks, and /dev/zero never ends, so a reader
  // without these checks would hang here instead of failing.
  const FileRead r = ReadRegularFile(file, 10);
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_TRUE(r.bytes.empty());
  EXPECT_FALSE(r.error.empty());
}

// A link to nowhere counts as absent, since the link is followed. The last row has 11 bytes, one
// over the limit.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"Absent", FileReadStatus::Absent, [](const fs::path&) {}},
        RefusedCase{"BrokenLink", FileReadStatus::Absent,
                    [](const fs::path& f) { fs::create_symlink(f.parent_path() / "nowhere", f); }},
        RefusedCase{"Folder", FileReadStatus::NotRegular, [](const fs::path& f) { fs::create_directory(f); }},
        RefusedCase{"Fifo", FileReadStatus::NotRegular,
                    [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
        RefusedCase{"LinkToDevZero", FileReadStatus::NotRegular,
                    [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        RefusedCase{"LinkToDevNull", FileReadStatus::NotRegular,
                    [](const fs::path& f) { fs::create_symlink("/dev/null", f); }},
        RefusedCase{"OneByteTooLarge", FileReadStatus::TooLarge,
                    [](const fs::path& f) { ASSERT_TRUE(WriteFileAtomically(f, std::string_view("0123456789+"))); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine

/*
 * Saves pictures with SaveToGallery into a temporary folder and judges the result by what is on
 * disk: the names chosen, the bytes written and whatever else is left there. The fixture points
 * the pictures folder at the temporary one before a test and clears that setting afterwards.
 * Parameterized tests feed in awkward file and album names, and saves killed at a disk call. A
 * killed save runs in a forked child; the parent waits for its death, looks at the folder, runs
 * the clean-up and then saves again.
 */
#include "engine/image/gallery.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/image/png_reader.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "gtest/gtest.h"
#include "support/scoped_temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ScopedTempFolder;

// The one odd byte, the red of the top left pixel, breaks the symmetry: a file with rows flipped
// or channels swapped would not decode to the same bytes.
Picture SmallPicture(std::uint8_t shade) {
  Picture picture;
  picture.width = 5;
  picture.height = 3;
  picture.rgb.assign(5 * 3 * 3, shade);
  picture.rgb[0] = 255;
  return picture;
}

class GalleryTest : public ::testing::Test {
 protected:
  // SaveToGallery takes no folder argument, so this has to be set before the first save of a test.
  void SetUp() override { SetPicturesFolder(root_ / "Pictures"); }
  void TearDown() override { SetPicturesFolder({}); }

  fs::path Pictures() const { return root_ / "Pictures"; }

  // Every file written anywhere below the temporary folder, relative to it.
  std::vector<std::string> AllFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_.path()))
      if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), root_.path()).string());
    // Directory iteration has no fixed order; sorting lets tests compare the whole list.
    // Directories are left out, so an empty album folder does not count as something left behind.
    std::sort(files.begin(), files.end());
    return files;
  }

  // gtest builds a new fixture for each test, so the file counts below start from a folder of the
  // test's own.
  ScopedTempFolder root_;
};

TEST_F(GalleryTest, NeverReplacesAnEarlierPicture) {
  const Picture first = SmallPicture(10), second = SmallPicture(20), third = SmallPicture(30);
  const auto a = SaveToGallery(first, "MyScreenshot", "ScreenshotApp", "png");
  const auto b = SaveToGallery(second, "MyScreenshot", "ScreenshotApp", "png");
  // A picture put there by someone else is skipped as well.
  ASSERT_TRUE(WriteFileAtomically(Pictures() / "ScreenshotApp" / "MyScreenshot (3).png", std::string_view("theirs")));
  // The plain name and (2) are taken by the saves above and (3) by the planted file, so this one
  // has to move on to (4).
  const auto c = SaveToGallery(third, "MyScreenshot", "ScreenshotApp", "png");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(*a, Pictures() / "ScreenshotApp" / "MyScreenshot.png");
  EXPECT_EQ(*b, Pictures() / "ScreenshotApp" / "MyScreenshot (2).png");
  EXPECT_EQ(*c, Pictures() / "ScreenshotApp" / "MyScreenshot (4).png");
  EXPECT_EQ(ReadWholeFile(Pictures() / "ScreenshotApp" / "MyScreenshot (3).png"), "theirs");
  const std::pair<fs::path, const Picture*> saved[] = {{*a, &first}, {*b, &second}, {*c, &third}};
  for (const auto& [path, picture] : saved) {
    // A file that cannot be read becomes an empty string, which is no PNG, so the check below
    // reports it with its path.
    const auto decoded = testing::ReadPNG(ReadWholeFile(path).value_or(""));
    ASSERT_TRUE(decoded) << path;
    EXPECT_EQ(decoded->picture.rgb, picture->rgb) << path;
  }
  EXPECT_EQ(AllFiles().size(), 4u);  // no temporary or placeholder files left
}

struct HostileCase {
  const char* name;
  // A std::string and not a C string, so that the NulInside case can carry a zero byte in the
  // middle.
  std::string fileName;
  std::string album;
  std::optional<std::string> expectedFile;  // none: only checked to stay inside
  std::optional<std::string> expectedAlbum;
};

class GalleryNameTest : public GalleryTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(GalleryNameTest, StaysInsideTheAlbumFolder) {
  const HostileCase& c = GetParam();
  const auto path = SaveToGallery(SmallPicture(1), c.fileName, c.album, "png");
  ASSERT_TRUE(path);
  ASSERT_TRUE(fs::is_regular_file(*path));
  const fs::path album = path->parent_path();
  // Comparing canonical paths resolves links and dot components, so an album that climbs out
  // cannot pass by spelling. The album has to be a direct child of the pictures folder, so "a/b/c"
  // may not create nested folders.
  EXPECT_EQ(fs::canonical(album.parent_path()), fs::canonical(Pictures()));
  for (const fs::path& component : {album.filename(), path->filename()}) {
    const std::string name = component.string();
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name.front(), '.') << name;
    EXPECT_EQ(name.find(".."), std::string::npos) << name;
    // Unsigned, because bytes of UTF-8 characters are above 0x7f and would be negative in a signed
    // char, failing the comparison.
    for (unsigned char ch : name) EXPECT_GE(ch, 0x20) << name;
  }
  // Counted in bytes, extension included. The longest name spelled out in the cases is 119 + 4 =
  // 123 bytes.
  EXPECT_LE(path->filename().string().size(), 130u);
  if (c.expectedFile) {
    EXPECT_EQ(path->filename().string(), *c.expectedFile);
  }
  if (c.expectedAlbum) {
    EXPECT_EQ(album.filename().string(), *c.expectedAlbum);
  }
  // Nothing anywhere else below the temporary folder.
  const std::vector<std::string> files = AllFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(fs::path(files[0]).begin()->string(), "Pictures");
}

// The expected names show the rules: separators and control characters each become an underscore,
// so "a/b/c" gives "a_b_c", and leading dots go. A name with nothing left becomes "picture", an
// album "Pictures". The control character literal is split because "\x7fc" would be read as one
// escape. In LongUtf8 the first two-byte character would end at byte 121, and it is dropped whole.
INSTANTIATE_TEST_SUITE_P(
    Names, GalleryNameTest,
    ::testing::Values(HostileCase{"Plain", "Photo", "Album", "Photo.png", "Album"},
                      HostileCase{"ExtensionGiven", "Photo.PNG", "Album", "Photo.png", "Album"},
                      HostileCase{"ParentInName", "../../escape", "Album", "_._escape.png", "Album"},
                      HostileCase{"AbsoluteName", "/etc/passwd", "Album", "_etc_passwd.png", "Album"},
                      HostileCase{"Backslashes", "..\\..\\x", "Album", "_._x.png", "Album"},
                      HostileCase{"OnlyDots", "..", "..", "picture.png", "Pictures"},
                      HostileCase{"Dot", ".", ".", "picture.png", "Pictures"},
                      HostileCase{"Empty", "", "", "picture.png", "Pictures"},
                      HostileCase{"Hidden", ".hidden", "Album", "hidden.png", "Album"},
                      HostileCase{"ControlCharacters",
                                  "a\nb\x01\x7f"
                                  "c",
                                  "x\ty", "a_b__c.png", "x_y"},
                      HostileCase{"NulInside", std::string("ab\0cd", 5), "Album", "ab_cd.png", "Album"},
                      HostileCase{"AlbumEscapes", "Photo", "../../outside", "Photo.png", "_._outside"},
                      HostileCase{"AlbumAbsolute", "Photo", "/tmp", "Photo.png", "_tmp"},
                      HostileCase{"AlbumNested", "Photo", "a/b/c", "Photo.png", "a_b_c"},
                      HostileCase{"TrailingDotsAndSpaces", "name. . ", "Album", "name.png", "Album"},
                      HostileCase{"VeryLong", std::string(600, 'x'), std::string(600, 'y'), {}, {}},
                      // Cut short without splitting a two-byte character.
                      HostileCase{"LongUtf8", std::string(119, 'x') + "\xc3\xa9\xc3\xa9", "Album",
                                  std::string(119, 'x') + ".png", "Album"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalleryTest, ImageTypes) {
  struct Case {
    const char* type;
    const char* expectedName;
    std::vector<std::uint8_t> magic;
    int warnings;
  };
  // Order matters, as all cases save "a" into one album. "JPG" finds a.jpg taken and gets (2);
  // "bmp" falls back to PNG with one warning and finds a.png taken. The first "jpeg" gets no
  // number although a.png exists, so names clash only with the extension included.
  const Case cases[] = {{"png", "a.png", {0x89, 'P', 'N', 'G'}, 0},
                        {"jpeg", "a.jpg", {0xff, 0xd8, 0xff}, 0},
                        {"JPG", "a (2).jpg", {0xff, 0xd8, 0xff}, 0},
                        {"bmp", "a (2).png", {0x89, 'P', 'N', 'G'}, 1}};
  for (const Case& c : cases) {
    // A new capture for each case, so that warnings do not add up across them.
    LogCapture log;
    const auto path = SaveToGallery(SmallPicture(1), "a", "Album", c.type);
    ASSERT_TRUE(path) << c.type;
    EXPECT_EQ(path->filename(), c.expectedName);
    const std::string bytes = ReadWholeFile(*path).value_or("");
    // The minimum keeps a file shorter than the magic from being read past its end; the shorter
    // vector then simply compares unequal.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::min(bytes.size(), c.magic.size())), c.magic)
        << c.type;
    EXPECT_EQ(log.count(LogLevel::Warning), c.warnings) << c.type;
  }
}

// The disk calls that kill the process where a save reaches them.
ssize_t KilledAtWrite(int, const void*, std::size_t) { return raise(SIGKILL); }
// SIGKILL cannot be caught or blocked, so raise does not come back and no destructor gets to tidy
// up. The return only satisfies the signature.
int KilledAtFsync(int) { return raise(SIGKILL); }

struct KilledSaveCase {
  const char* name;
  // The write, fsync and rename a save is to use, in that order.
  FileWriteCalls calls;
};

class KilledGallerySaveTest : public GalleryTest, public ::testing::WithParamInterface<KilledSaveCase> {};

// A save killed half-way leaves no picture under the name, not even an empty one; the next
// start, at once, removes what it left, and the next photo takes the name it would have had.
TEST_P(KilledGallerySaveTest, LeavesNoPictureAndTheNextStartCleansUpAtOnce) {
  // The kill has to hit a separate process, and the replaced disk calls stay in the child, so the
  // parent's later save uses the real ones.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log::SetStderr(false);
    SetFileWriteCallsForTesting(GetParam().calls);
    SaveToGallery(SmallPicture(10), "MyScreenshot", "ScreenshotApp", "jpeg");
    // Reached only if the save survived; the parent then sees a normal exit and fails. _exit skips
    // the exit handlers and buffered output copied from the parent.
    _exit(0);
  }
  int status = 0;
  // Waiting first means nothing is still being written when the folder is examined.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
  const fs::path album = Pictures() / "ScreenshotApp";
  EXPECT_FALSE(fs::exists(album / "MyScreenshot.jpg"));
  EXPECT_EQ(RemoveKilledGallerySaves(), 1);
  EXPECT_EQ(AllFiles(), std::vector<std::string>{});
  const auto next = SaveToGallery(SmallPicture(20), "MyScreenshot", "ScreenshotApp", "jpeg");
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, album / "MyScreenshot.jpg");
  EXPECT_EQ(AllFiles(), std::vector<std::string>{"Pictures/ScreenshotApp/MyScreenshot.jpg"});
}

// The first case dies before any byte is written, the second after the real write but before the
// flush is done. Neither gets as far as the rename.
INSTANTIATE_TEST_SUITE_P(Steps, KilledGallerySaveTest,
                         ::testing::Values(KilledSaveCase{"at_write", {KilledAtWrite, ::fsync, ::rename}},
                                           KilledSaveCase{"at_flush", {::write, KilledAtFsync, ::rename}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalleryTest, FailuresLeaveNothingBehindAndSayWhy) {
  {
    LogCapture log;
    // A default picture has no pixels to save.
    EXPECT_FALSE(SaveToGallery(Picture{}, "Photo", "Album", "png"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
  }
  // The album cannot be created: a file stands in its place.
  fs::create_directories(Pictures());
  ASSERT_TRUE(WriteFileAtomically(Pictures() / "Blocked", std::string_view("file")));
  {
    LogCapture log;
    EXPECT_FALSE(SaveToGallery(SmallPicture(1), "Photo", "Blocked", "png"));
    EXPECT_GE(log.count(LogLevel::Error), 1);
  }
  // Only the blocking file is left, so neither failed save wrote a file that stayed.
  EXPECT_EQ(AllFiles(), std::vector<std::string>{"Pictures/Blocked"});
}

}  // namespace
}  // namespace engine

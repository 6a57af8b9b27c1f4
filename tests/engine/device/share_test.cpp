/*
 * Tests the share interface without Java: a recording bridge shows which calls arrive and what an
 * intent holds, and a desktop bridge shows when the shared file is opened. An intent is made by a
 * bridge, filled through its setters and handed back to that same bridge to be started. Once its
 * bridge is gone the intent does nothing, and a different bridge refuses it. The tests that
 * install a bridge globally remove it again at the end, so that later tests do not inherit it.
 */
#include "engine/device/share.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "gtest/gtest.h"
#include "support/recording_share.h"
#include "support/scoped_temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using enginetest::RecordingShareBridge;
using testing::ScopedEnv;
using testing::ScopedTempFolder;

// The share the photo shoot makes.
bool SharePicture(ShareBridge& bridge, const std::string& path) {
  ShareIntent intent = bridge.NewIntent();
  intent.SetAction(kActionSend);
  intent.PutExtraUri(kExtraStream, "file://" + path);
  intent.PutExtra(kExtraText, "yey !! look what i made ...");
  intent.SetType("image/png");
  return bridge.StartActivity(intent);
}

TEST(RecordingShareBridgeTest, RecordsEveryCallInOrder) {
  // Shared with the bridge, so the calls can still be read after SetShareBridge(nullptr) has
  // dropped it.
  auto calls = std::make_shared<std::vector<std::string>>();
  SetShareBridge(std::make_unique<RecordingShareBridge>(calls));
  EXPECT_TRUE(SharePicture(Share(), "/data/ScreenshotApp.png"));
  ShareIntent second = Share().NewIntent();
  second.SetType("text/plain").PutExtra(kExtraText, "hi");
  EXPECT_TRUE(Share().StartActivity(second, "Send with"));
  SetShareBridge(nullptr);

  const std::vector<std::string> expected = {
      "NewIntent",
      "SetAction android.intent.action.SEND",
      "PutExtraUri android.intent.extra.STREAM=file:///data/ScreenshotApp.png",
      "PutExtra android.intent.extra.TEXT=yey !! look what i made ...",
      "SetType image/png",
      "StartActivity",
      "NewIntent",
      "SetType text/plain",
      "PutExtra android.intent.extra.TEXT=hi",
      "StartActivity chooser=Send with",
  };
  EXPECT_EQ(*calls, expected);
}

TEST(LocalShareBridgeTest, KeepsWhatEachIntentWasGiven) {
  RecordingShareBridge bridge;
  ShareIntent a = bridge.NewIntent();
  ShareIntent b = bridge.NewIntent();
  a.SetAction(kActionSend).SetType("image/png").PutExtra(kExtraText, "first").PutExtra(kExtraText, "again");
  a.PutExtraUri(kExtraStream, "file:///p.png");
  b.SetType("text/plain");

  const IntentData* data = bridge.Find(a);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->action, kActionSend);
  EXPECT_EQ(data->type, "image/png");
  ASSERT_EQ(data->extras.size(), 2u);  // a repeated key replaces its value
  EXPECT_EQ(data->Find(kExtraText)->value, "again");
  EXPECT_FALSE(data->Find(kExtraText)->isUri);
  EXPECT_TRUE(data->Find(kExtraStream)->isUri);
  ASSERT_TRUE(bridge.Find(b));
  EXPECT_EQ(bridge.Find(b)->type, "text/plain");
  EXPECT_TRUE(bridge.Find(b)->extras.empty());

  // Moving hands the intent over; letting it go frees it.
  ShareIntent moved = std::move(a);
  EXPECT_FALSE(a);
  // The address is the same as before the move: the data stays in the bridge and only the handle
  // changes hands.
  EXPECT_EQ(bridge.Find(moved), data);
  EXPECT_FALSE(bridge.Find(a));
  // Read before the assignment below, which replaces the handle and frees the intent it stood for.
  const int id = moved.id();
  moved = ShareIntent();
  EXPECT_FALSE(bridge.Find(moved));
  // With a reused id, an old handle could reach an intent made later.
  EXPECT_NE(bridge.NewIntent().id(), id);  // ids are not reused

  // Intents of another bridge are unknown here, whatever their id.
  RecordingShareBridge other;
  ShareIntent foreign = other.NewIntent();
  EXPECT_FALSE(bridge.Find(foreign));
  EXPECT_FALSE(bridge.StartActivity(foreign));
}

TEST(ShareTest, IntentsOfAReplacedBridgeGoQuiet) {
  auto calls = std::make_shared<std::vector<std::string>>();
  SetShareBridge(std::make_unique<RecordingShareBridge>(calls));
  ShareIntent stale = Share().NewIntent();
  // The new bridge is not given the list, so calls can grow past its one NewIntent entry only if
  // stale still reaches the first bridge.
  SetShareBridge(std::make_unique<RecordingShareBridge>());
  // The first bridge is gone: these must neither reach it nor crash.
  stale.SetAction(kActionSend).PutExtra(kExtraText, "x").PutExtraUri(kExtraStream, "y").SetType("z");
  EXPECT_FALSE(stale.BelongsTo(Share()));
  EXPECT_FALSE(Share().StartActivity(stale));
  SetShareBridge(nullptr);
  EXPECT_EQ(*calls, std::vector<std::string>{"NewIntent"});
}

struct DesktopCase {
  const char* name;
  // An empty optional and an empty string are separate cases here and in wayland, and both must
  // count as having no display.
  std::optional<std::string> x11;
  std::optional<std::string> wayland;
  std::string stream;  // "$FILE" and "$FOLDER" stand for a real file and folder
  bool opens;
};

class DesktopShareTest : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopShareTest, OpensOnlyAnExistingFileOnADisplay) {
  const DesktopCase& c = GetParam();
  ScopedTempFolder dir;
  const fs::path file = dir / "ScreenshotApp.png";
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("png")));
  fs::create_directory(dir / "folder");
  std::string stream = c.stream;
  if (auto at = stream.find("$FILE"); at != std::string::npos) stream.replace(at, 5, file.string());
  if (auto at = stream.find("$FOLDER"); at != std::string::npos) stream.replace(at, 7, (dir / "folder").string());

  // Both variables are given in each case, so a display on the machine running the tests does not
  // decide the outcome.
  ScopedEnv x11("DISPLAY", c.x11);
  ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
  std::vector<fs::path> opened;
  // Stands in for the desktop's opener: it notes the path and reports success without launching
  // anything.
  DesktopShareBridge bridge([&opened](const fs::path& path) {
    opened.push_back(path);
    return true;
  });
  LogCapture log;
  ShareIntent intent = bridge.NewIntent();
  intent.SetAction(kActionSend).PutExtraUri(kExtraStream, stream).PutExtra(kExtraText, "look").SetType("image/png");
  // True even in the cases where nothing is opened: the desktop bridge logs the share and treats
  // it as done.
  EXPECT_TRUE(bridge.StartActivity(intent));

  EXPECT_EQ(log.count(LogLevel::Info,
                      "Share: action=android.intent.action.SEND, type=image/png, text=look, stream=" + stream),
            1);
  if (c.opens) {
    EXPECT_EQ(opened, std::vector<fs::path>{file});
  } else {
    EXPECT_TRUE(opened.empty());
  }
}

// MissingFile, Folder, OtherScheme and Empty all have a display, so it is the stream alone that
// keeps them from opening. Folder exists on disk, which shows that existence is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopShareTest,
                         ::testing::Values(DesktopCase{"NoDisplay", {}, {}, "file://$FILE", false},
                                           DesktopCase{"EmptyDisplay", "", "", "file://$FILE", false},
                                           DesktopCase{"X11", ":99", {}, "file://$FILE", true},
                                           DesktopCase{"Wayland", {}, "wayland-0", "file://$FILE", true},
                                           DesktopCase{"PlainPath", ":99", {}, "$FILE", true},
                                           DesktopCase{"MissingFile", ":99", {}, "file://$FILE.missing", false},
                                           DesktopCase{"Folder", ":99", {}, "file://$FOLDER", false},
                                           DesktopCase{"OtherScheme", ":99", {}, "content://media/$FILE", false},
                                           DesktopCase{"Empty", ":99", {}, "file://", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopShareBridgeTest, RefusesAnUnknownIntent) {
  // This opener would succeed, so the refusal can only come from the intent, which belongs to no
  // bridge.
  DesktopShareBridge bridge([](const fs::path&) { return true; });
  LogCapture log;
  EXPECT_FALSE(bridge.StartActivity(ShareIntent()));
  EXPECT_EQ(log.count(LogLevel::Error, "Share"), 1);
}

}  // namespace
}  // namespace engine

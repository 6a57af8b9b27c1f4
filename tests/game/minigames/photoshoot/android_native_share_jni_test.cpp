// The photo shoot's share carried out by the Android share bridge, against the fake JNI table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/jni/fake_java.h"
#include "engine/device/jni/jni_share_bridge.h"
#include "engine/object/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "game/minigames/photoshoot/android_native_share.h"
#include "support/scoped_temp_folder.h"

namespace {

// Runs the real JNI bridge against a fake Java side that records the calls, from the component's
// share down to startActivity.
TEST(AndroidNativeShareJniTest, TheShareButtonMakesTheIntentCallsOnAndroid) {
  engine::testing::ScopedTempFolder temp;
  // The shared PNG is written to the data folder, so the expected URI below is built from the same
  // temporary path.
  engine::SetDataFolder(temp.path());
  engine::testing::FakeJava java;
  engine::SetShareBridge(std::make_unique<engine::JniShareBridge>([&java] { return java.env(); },
                                                                  [&java](JNIEnv*) { return java.NewActivity(); }));

  engine::World world;
  auto* share = world.CreateObject("Share")->AddComponent<game::AndroidNativeShare>();
  auto picture = std::make_shared<engine::Picture>();
  picture->width = 4;
  picture->height = 2;
  // Three bytes per pixel: 4 * 2 * 3 = 24, in step with the width and height above.
  picture->rgb.assign(4 * 2 * 3, 120);
  share->Cached_ScreenShot = picture;
  engine::LogCapture log;
  share->ShareScreenShot();

  const std::string uri = "file://" + (temp.path() / "ScreenshotApp.png").string();
  const std::vector<std::string> work = {
      "new Intent()",
      "Intent.ACTION_SEND",
      "Intent.setAction(android.intent.action.SEND)",
      "Uri.parse(" + uri + ")",
      "Intent.EXTRA_STREAM",
      "Intent.putExtra(android.intent.extra.STREAM, Uri " + uri + ")",
      "Intent.EXTRA_TEXT",
      "Intent.putExtra(android.intent.extra.TEXT, yey !! look what i made ...)",
      "Intent.setType(image/png)",
      "Activity.startActivity(Intent@1)",
  };
  // Compares the whole list, so a missing, extra or reordered call fails.
  EXPECT_EQ(java.java(), work);
  EXPECT_EQ(java.started().size(), 1u);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
  // References left alive would pile up in the Java VM with repeated shares.
  EXPECT_EQ(java.liveLocals(), 0);
  EXPECT_EQ(java.liveGlobals(), 0);

  // The bridge's lambdas hold java by reference, so it has to go before java leaves scope.
  engine::SetShareBridge(nullptr);
  engine::SetDataFolder({});
}

}  // namespace

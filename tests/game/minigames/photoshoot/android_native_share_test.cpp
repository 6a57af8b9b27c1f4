/*
 * Drives the photo shoot's save and share through a loaded screen, with the screen read-back and
 * the share bridge replaced by test doubles. A save makes the next frame call the grabber, which
 * notes the sprites being drawn and returns a plain picture. The component keeps that picture,
 * shows it on the polaroid and later copies it to the three frames, while the gallery gets a file.
 * Sharing writes the kept picture as a PNG to the data folder and then calls the bridge, which
 * records into a list. The red value given to a save identifies its picture at every later stage.
 */
#include "game/minigames/photoshoot/android_native_share.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/app_services.h"
#include "engine/device/share.h"
#include "engine/image/png_reader.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/minigames/minigames_test.h"
#include "game/minigames/photoshoot/photo_shoot.h"
#include "photo_shoot_screen.h"
#include "support/recording_share.h"

using game::AndroidNativeShare;
using game::GameState;
namespace fs = std::filesystem;

namespace {

// A small picture of one colour, as the screen read-back would deliver it.
std::shared_ptr<engine::Picture> Plain(int width, int height, std::uint8_t red) {
  auto p = std::make_shared<engine::Picture>();
  p->width = width;
  p->height = height;
  p->rgb.resize(static_cast<std::size_t>(width * height * 3), 40);
  // Steps over whole pixels and changes only the first byte of each, so rgb[0] is enough to tell
  // two pictures apart.
  for (std::size_t i = 0; i < p->rgb.size(); i += 3) p->rgb[i] = red;
  return p;
}

// The capture, bridge, pictures folder and editor flag are global state, so the constructor sets
// them and the destructor puts them back for the next test.
class ShareTest : public gametest::MiniGamesTest {
 protected:
  ShareTest() {
    engine::ScreenCapture::Reset();
    engine::Renderer::SetDrawTarget(nullptr);
    engine::Renderer::Install(world);
    engine::SetPicturesFolder(temp / "pictures");
    engine::SetShareBridge(std::make_unique<enginetest::RecordingShareBridge>(calls));
    engine::Application::SetEditor(false);
    // The read-back notes what the frame just drawn shows and delivers the next test picture.
    engine::ScreenCapture::SetGrabber([this]() -> std::shared_ptr<engine::Picture> {
      // Cleared first, so the list describes only the latest capture.
      shownAtCapture.clear();
      for (const auto& item : engine::BuildDrawList(world).items)
        if (item.sprite) shownAtCapture.push_back(item.sprite->name);
      return Plain(32, 18, nextRed);
    });
    LoadMain(phototest::Screens(), phototest::Menus());
    // The screen gets an inactive copy of the girl, as the dress-up would hand her on, and it must
    // be in place before PhotoShoot is pushed.
    engine::GameObject* girl = engine::Instantiate(*world.Find("Screens/GirlSource"));
    girl->SetActive(false);
    game::GameManager::Instance()->DressUpCharacter = girl;
    game::MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
    game::MenuManager::Instance()->PushMenu(GameState::PhotoShoot);
    Frame();
  }
  ~ShareTest() override {
    // The grabber captures this fixture, so it must not outlive it.
    engine::ScreenCapture::Reset();
    engine::SetShareBridge(nullptr);
    engine::SetPicturesFolder({});
    engine::Application::SetEditor(false);
  }

  game::PhotoShoot* Shoot() { return Shown<game::PhotoShoot>(GameState::PhotoShoot); }
  AndroidNativeShare& Share() { return *Shoot()->gameObject().GetComponent<AndroidNativeShare>(); }
  engine::GameObject& At(const std::string& path) { return In(Shoot(), path); }
  // Looks at what was drawn in the latest capture, not at what is on screen now.
  bool Captured(const std::string& sprite) const {
    return std::find(shownAtCapture.begin(), shownAtCapture.end(), sprite) != shownAtCapture.end();
  }
  // Presses save and runs the frame in which the picture is taken.
  void Save(std::uint8_t red) {
    // Set before the press, because the grabber reads it during the frame that follows.
    nextRed = red;
    Share().OnSaveScreenshotPress();
    Frame();
  }
  std::vector<fs::path> GalleryFiles() const {
    std::vector<fs::path> out;
    const fs::path album = temp / "pictures" / "ScreenshotApp";
    // No album folder means nothing was saved yet and gives an empty list.
    if (fs::exists(album))
      for (const auto& e : fs::directory_iterator(album)) out.push_back(e.path().filename());
    // Directory order is unspecified, so the names are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path SharedFile() const { return temp / "data" / "ScreenshotApp.png"; }
  // Empty both when the file is missing and when it does not decode as a PNG.
  std::optional<engine::Picture> SharedPicture() const {
    const auto bytes = engine::ReadWholeFile(SharedFile());
    if (!bytes) return std::nullopt;
    const auto decoded =
        engine::testing::ReadPNG(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!decoded) return std::nullopt;
    return decoded->picture;
  }
  engine::GameObject& FramePicture(const char* frame) { return *At(frame).FindChild("image"); }

  // Shared with the recording bridge, so the calls stay readable here although the bridge itself
  // has been handed over.
  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
  std::vector<std::string> shownAtCapture;
  std::uint8_t nextRed = 200;
};

TEST_F(ShareTest, TheCaptureShowsTheLogoAndNotTheCameraButtonAndGoesToTheGallery) {
  // Switched on first, so its absence from the capture comes from the save hiding it and not from
  // an inactive object.
  At("Camera").SetActive(true);
  Frame();
  engine::LogCapture log;
  Save(200);
  EXPECT_TRUE(log.contains("DisableAllScrollView"));
  EXPECT_TRUE(log.contains("DisableBtnBgm"));
  EXPECT_TRUE(Captured("title/logo_plaque"));
  EXPECT_FALSE(Captured("ui/btn_camera"));
  EXPECT_EQ(GalleryFiles(), (std::vector<fs::path>{"MyScreenshot.jpg"}));

  Save(90);  // never over an earlier picture
  // The numbered name sorts first because a space comes before a dot.
  EXPECT_EQ(GalleryFiles(), (std::vector<fs::path>{"MyScreenshot (2).jpg", "MyScreenshot.jpg"}));
  // The camera button stays invisible for the rest of the screen's life.
  RunFor(Now(), 2);
  EXPECT_FALSE(At("Camera").GetComponent<engine::Image>()->enabled());
}

TEST_F(ShareTest, TheDeliveredPictureShowsAtOnceAndFillsTheFramesAfterPointEightSeconds) {
  engine::LogCapture log;
  Save(200);
  // Save has already run the capture frame, so the delay is measured from the moment of delivery.
  const double taken = Now();
  const auto& display = *At("Polaroid/Picture").GetComponent<engine::Image>();
  ASSERT_TRUE(display.sprite);
  EXPECT_EQ(display.sprite->pixelSize().x, 32);
  EXPECT_EQ(display.sprite->pixelSize().y, 18);
  EXPECT_FLOAT_EQ(display.sprite->pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(display.sprite->pixelsPerUnit, 100);
  EXPECT_EQ(display.color, engine::Color::white());
  EXPECT_EQ(Share().Cached_ScreenShot->rgb[0], 200);
  EXPECT_TRUE(At("Logo").activeSelf());

  // 0.75 and 0.85 seconds lie on either side of the 0.8 second delay, leaving room for the length
  // of a frame.
  RunFor(taken, 0.75);
  EXPECT_FALSE(log.contains("Frame Appear"));
  EXPECT_FALSE(FramePicture("FrameOne").GetComponent<engine::SpriteRenderer>()->sprite);
  EXPECT_TRUE(At("Polaroid").activeSelf());
  RunFor(taken, 0.85);
  EXPECT_TRUE(log.contains("Frame Appear"));
  for (const char* frame : {"FrameOne", "FrameTwo", "FrameThree"}) {
    EXPECT_EQ(FramePicture(frame).GetComponent<engine::SpriteRenderer>()->sprite, display.sprite) << frame;
    // The frame's second TweenScale is the one started here, and direction -1 means that it plays
    // backwards.
    const auto& grow = *At(frame).GetComponents<engine::TweenScale>()[1];
    EXPECT_TRUE(grow.enabled()) << frame;
    EXPECT_EQ(grow.direction(), -1) << frame;
  }
  EXPECT_FALSE(At("Logo").activeSelf());
  EXPECT_FALSE(At("Polaroid").activeSelf());

  // A later picture replaces the held one and the frames' pictures.
  Save(30);
  RunFor(Now(), 0.85);
  EXPECT_EQ(Share().Cached_ScreenShot->rgb[0], 30);
  // display refers to the live component, so its sprite is already the one from the second save.
  EXPECT_EQ(FramePicture("FrameTwo").GetComponent<engine::SpriteRenderer>()->sprite, display.sprite);
  // Compares pointers: the sprite and the component share one picture, with no copy between them.
  EXPECT_EQ(display.sprite->pixels, Share().Cached_ScreenShot);
}

TEST_F(ShareTest, ShareWritesTheLatestPictureAndStartsTheIntentInOrder) {
  Save(200);
  Save(120);
  nextRed = 7;  // what the screen shows now is not what is shared
  Share().ShareScreenShot();
  const auto shared = SharedPicture();
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->width, 32);
  EXPECT_EQ(shared->height, 18);
  EXPECT_EQ(shared->rgb, Share().Cached_ScreenShot->rgb);
  // 120 is the second save, neither the first (200) nor what the screen would deliver now (7).
  EXPECT_EQ(shared->rgb[0], 120);
  const std::string path = SharedFile().string();
  EXPECT_EQ(*calls, (std::vector<std::string>{"NewIntent", "SetAction android.intent.action.SEND",
                                              "PutExtraUri android.intent.extra.STREAM=file://" + path,
                                              "PutExtra android.intent.extra.TEXT=yey !! look what i made ...",
                                              "SetType image/png", "StartActivity"}));

  // The next share replaces the file with the next picture.
  Save(60);
  Share().ShareScreenShot();
  EXPECT_EQ(SharedPicture()->rgb[0], 60);
  // The list is not cleared between shares: six calls each, twice.
  EXPECT_EQ(calls->size(), 12u);
  std::vector<fs::path> inData;
  for (const auto& e : fs::directory_iterator(temp / "data"))
    if (e.path().filename().string().find("ScreenshotApp") != std::string::npos) inData.push_back(e.path());
  EXPECT_EQ(inData.size(), 1u);  // no temporary file left next to it
}

// Without a held picture the share stops before both the file and the bridge.
TEST_F(ShareTest, ShareBeforeAnyPictureWarnsAndDoesNothing) {
  engine::LogCapture log;
  Share().ShareScreenShot();
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "no picture"), 1);
  EXPECT_FALSE(fs::exists(SharedFile()));
  EXPECT_TRUE(calls->empty());
}

// Editor mode is switched on only after the save, so it affects just the share: the file is still
// written, but no intent call is made.
TEST_F(ShareTest, InTheEditorTheFileIsWrittenAndNothingIsSent) {
  Save(200);
  engine::Application::SetEditor(true);
  Share().ShareScreenShot();
  EXPECT_TRUE(SharedPicture());
  EXPECT_TRUE(calls->empty());
}

TEST_F(ShareTest, APictureTakenWhileTheComponentIsOffIsNotHandled) {
  Share().SetEnabled(false);
  // Captures directly and not through the component's own save, so only the handling of the
  // delivered picture is tested.
  engine::ScreenCapture::CaptureAndSave("Other", "ScreenshotApp", "png");
  Frame();
  EXPECT_FALSE(Share().Cached_ScreenShot);
  Share().SetEnabled(true);
  // Once enabled again, the component picks up the next capture as usual.
  Save(50);
  EXPECT_TRUE(Share().Cached_ScreenShot);
}

}  // namespace

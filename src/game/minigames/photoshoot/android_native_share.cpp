/*
 * The path from a button press to filled frames runs through an event: OnSaveScreenshotPress
 * prepares the screen and requests a capture, and the picture arrives later in ScreenshotTaken,
 * which only hears it while the component is enabled. From there ActivePolaroid starts a timed
 * sequence that ends in FillFrames. Sharing is a separate path that meets the first one only in
 * Cached_ScreenShot, so it works on whatever picture was delivered last.
 */
#include "game/minigames/photoshoot/android_native_share.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/app_services.h"
#include "engine/device/share.h"
#include "engine/image/png.h"
#include "engine/platform/log.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweener.h"
#include "game/shared/scene_content.h"

namespace game {
namespace {

constexpr double kPolaroidTime = 0.8;

// Checks the child and its renderer together and throws with the frame's path, so callers get a
// reference and need no null test of their own.
engine::SpriteRenderer& FramePicture(const engine::Ref<engine::GameObject>& frame) {
  engine::GameObject* image = frame->FindChild("image");
  engine::SpriteRenderer* renderer = image ? image->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!renderer) throw engine::SceneContentError("'" + frame->Path() + "' has no child 'image' with a sprite renderer");
  return *renderer;
}

}  // namespace

void AndroidNativeShare::OnEnable() {
  takenListener_ = engine::ScreenCapture::AddTakenListener(
      [this](std::shared_ptr<engine::Picture> image) { ScreenshotTaken(std::move(image)); });
}

void AndroidNativeShare::OnDisable() {
  // The listener captures a bare this, so it has to be removed before the component goes away.
  engine::ScreenCapture::RemoveTakenListener(takenListener_);
  takenListener_ = 0;
}

void AndroidNativeShare::DisableAllScrollView() { engine::Log::Info("DisableAllScrollView"); }
void AndroidNativeShare::DisableBtnBgm() { engine::Log::Info("DisableBtnBgm"); }

void AndroidNativeShare::OnSaveScreenshotPress() {
  DisableAllScrollView();
  DisableBtnBgm();
  logo->SetActive(true);
  Need<engine::Image>(btnCamera, "image").SetEnabled(false);
  // The whole screen, right after this frame is drawn.
  engine::ScreenCapture::CaptureAndSave("MyScreenshot", "ScreenshotApp", "jpeg");
}

// An empty delivery also clears the cached picture, and the sequence still runs: the frames then
// take the sprite toDisplay already had.
void AndroidNativeShare::ScreenshotTaken(std::shared_ptr<engine::Picture> image) {
  Cached_ScreenShot = std::move(image);
  ActivePolaroid();
  if (!Cached_ScreenShot) return;
  const engine::Vec2 size{static_cast<float>(Cached_ScreenShot->width), static_cast<float>(Cached_ScreenShot->height)};
  toDisplay->sprite = engine::Sprite::FromPicture(Cached_ScreenShot, {0, 0}, size, {0.5f, 0.5f}, 100);
  toDisplay->color = engine::Color{1, 1, 1, 1};
}

void AndroidNativeShare::ActivePolaroid() {
  StartSequence(engine::Sequence().Wait(kPolaroidTime).Then([this] { FillFrames(); }));
}

void AndroidNativeShare::FillFrames() {
  engine::Log::Info("Frame Appear");
  const engine::Ref<engine::GameObject>* frames[] = {&magOne, &magTwo, &magThree};
  // The sprite is read when the wait ends, so a picture delivered within those 0.8 s is the one
  // shown. All three frames are filled before a tween starts.
  for (const auto* frame : frames) FramePicture(*frame).sprite = toDisplay->sprite;
  for (const auto* frame : frames) Need<engine::TweenScale>(*frame, "scale tween", 1).PlayReverse();
  logo->SetActive(false);
  Polariod->SetActive(false);
}

void AndroidNativeShare::ShareScreenShot() {
  if (!Cached_ScreenShot || !Cached_ScreenShot->valid()) {
    // Nothing has been saved yet, so there is no picture to share.
    engine::Log::Warning("Share: no picture has been taken yet; save one first");
    return;
  }
  const std::vector<std::uint8_t> png = engine::EncodePNG(*Cached_ScreenShot);
  if (png.empty()) return;  // the encoder has said why
  const std::filesystem::path path = engine::Application::persistentDataPath() / kShareFileName;
  if (!engine::Application::WriteAllBytes(path, png)) return;
  // In the editor the run ends with the PNG on disk and no intent is made.
  if (engine::Application::isEditor()) return;

  engine::ShareBridge& bridge = engine::Share();
  engine::ShareIntent intent = bridge.NewIntent();
  if (!intent) {
    engine::Log::Error("Share: the system made no intent");
    return;
  }
  intent.SetAction(engine::kActionSend);
  // The intent carries only the path, so the file must be written before this point.
  intent.PutExtraUri(engine::kExtraStream, "file://" + path.string());
  intent.PutExtra(engine::kExtraText, kShareText);
  // The type follows EncodePNG above, not the "jpeg" that the capture call names.
  intent.SetType("image/png");
  bridge.StartActivity(intent);
}

}  // namespace game

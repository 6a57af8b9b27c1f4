#pragma once
// AndroidNativeShare: saving and sharing the photo-shoot picture. A save captures the whole screen
// with the logo shown and the camera button hidden and keeps a copy in the gallery; the delivered
// picture shows in a polaroid and then in three frames. A share writes the last picture as
// "ScreenshotApp.png" into the data folder and hands it to the system's share sheet.
#include <memory>

#include "engine/image/picture.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/image.h"

namespace game {

class AndroidNativeShare : public engine::Component {
 public:
  std::shared_ptr<engine::Picture> Cached_ScreenShot;  // the last delivered picture; none before the first
  engine::Ref<engine::GameObject> Polariod;            // hidden once the frames show the picture
  engine::Ref<engine::Image> toDisplay;                // shows the delivered picture
  // The frames: each has a child "image" with a sprite renderer and at least two scale tweens.
  engine::Ref<engine::GameObject> magOne;
  engine::Ref<engine::GameObject> magTwo;
  engine::Ref<engine::GameObject> magThree;
  engine::Ref<engine::GameObject> btnCamera;  // its UI image is switched off for the picture
  engine::Ref<engine::GameObject> logo;       // shown only while the picture is taken

  static constexpr const char* kShareFileName = "ScreenshotApp.png";
  static constexpr const char* kShareText = "yey !! look what i made ...";

  // The taken event is followed exactly while the component is enabled.
  void OnEnable() override;
  void OnDisable() override;

  void OnSaveScreenshotPress();
  void ScreenshotTaken(std::shared_ptr<engine::Picture> image);
  void ActivePolaroid();  // waits 0.8 s, then fills the frames
  void ShareScreenShot();
  void DisableAllScrollView();
  void DisableBtnBgm();

 private:
  void FillFrames();
  int takenListener_ = 0;
};

}  // namespace game

#pragma once
// SplashScreen: the second scene. It shows the splash picture, asks for the full-screen splash
// advert after 5 s and loads the main scene 10 s after that, whatever the advert does.
#include <memory>

#include "engine/device/ads.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
}

namespace game {

// The splash-advert platform as a part of the scene: the splash screen asks it for the advert.
class SplashAd : public engine::Component {
 public:
  void ShowSplashAd(engine::ColorTheme theme, engine::Orientation orientation);
};

class SplashScreen : public engine::Component {
 public:
  engine::Ref<engine::Image> SplashUI;        // the full-screen image
  std::shared_ptr<engine::Sprite> BG_Splash;  // the splash picture
  engine::Ref<SplashAd> splashAdvert;

  void Start() override;

 private:
  void RequestAdvert();
};

}  // namespace game

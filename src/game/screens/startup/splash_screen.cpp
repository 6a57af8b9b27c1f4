#include "game/screens/startup/splash_screen.h"

#include <utility>

#include "engine/platform/log.h"
#include "engine/render/image.h"
#include "engine/scene/scene_manager.h"

namespace game {
namespace {
constexpr double kAdvertAfter = 5.0;
constexpr double kNextSceneAfterAdvert = 10.0;
}  // namespace

void SplashAd::ShowSplashAd(engine::ColorTheme theme, engine::Orientation orientation) {
  engine::Splash().Show(theme, orientation);
}

void SplashScreen::Start() {
  SplashUI->sprite = BG_Splash;
  // The 10 s run from the request: the advert is not waited for.
  engine::Sequence steps;
  steps.Wait(kAdvertAfter).Then([this] { RequestAdvert(); });
  steps.Wait(kNextSceneAfterAdvert).Then([] {
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneIndex() + 1);
  });
  StartSequence(std::move(steps));
}

void SplashScreen::RequestAdvert() {
  // A scene without the advert still goes on to the game: the advert is a bonus, not a gate.
  if (!splashAdvert) {
    engine::Log::Error("SplashScreen: the scene has no splash advert; going on without it");
    return;
  }
  splashAdvert->ShowSplashAd(engine::ColorTheme::Dark, engine::Orientation::Landscape);
}

}  // namespace game

/*
 * Gives the screens from consent to loading, and the template screens, the names by which scene
 * files reach them. The core classes go first, since the menu screens name BaseMenu as their base;
 * the consent and splash entries name no base. Each entry ties strings to member pointers, so a
 * field or method without a line here has no name from this registration.
 */
#include "game/screens/startup/startup_classes.h"

#include "engine/meta/class_builder.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/core_classes.h"
#include "game/screens/startup/loading.h"
#include "game/screens/startup/splash_screen.h"
#include "game/screens/startup/start_game_scene.h"
#include "game/screens/startup/template_screens.h"
#include "game/screens/startup/user_consent_manager.h"

namespace game {

void RegisterStartupClasses() {
  using engine::Class;
  RegisterCoreClasses();

  // The two timed steps are listed under the same strings that the class passes to After, so a
  // rename has to cover both places.
  Class<UserConsentManager>("UserConsentManager")
      .field("TermsPanel", &UserConsentManager::TermsPanel)
      .field("PrivacyButton", &UserConsentManager::PrivacyButton)
      .field("Background", &UserConsentManager::Background)
      .method("OnClickYes", &UserConsentManager::OnClickYes)
      .method("OnClickNo", &UserConsentManager::OnClickNo)
      .method("InitalizeAnalytics", &UserConsentManager::InitalizeAnalytics)
      .method("LoadNextScene", &UserConsentManager::LoadNextScene);

  // Has no fields or methods to list, but the class needs a name so that a scene can hold one for
  // the splashAdvert field below.
  Class<SplashAd>("SplashAd");
  Class<SplashScreen>("SplashScreen")
      .field("SplashUI", &SplashScreen::SplashUI)
      .field("BG_Splash", &SplashScreen::BG_Splash)
      .field("splashAdvert", &SplashScreen::splashAdvert);

  // The loop steps carry the same strings here as in their After and CancelInvoke calls. The
  // setters behind them are private and stay unlisted, so a scene can trigger a whole step but not
  // switch a single eye.
  Class<StartGameScene>("StartGameScene")
      .base<BaseMenu>()
      .field("exitDialog", &StartGameScene::exitDialog)
      .field("BG", &StartGameScene::BG)
      .field("flash", &StartGameScene::flash)
      .field("lip", &StartGameScene::lip)
      .field("blink", &StartGameScene::blink)
      .field("highlight", &StartGameScene::highlight)
      .method("OnPlayButtonPress", &StartGameScene::OnPlayButtonPress)
      .method("OnBackBtnPress", &StartGameScene::OnBackBtnPress)
      .method("Yes", &StartGameScene::Yes)
      .method("No", &StartGameScene::No)
      .method("OnClickPrivacyPolicy", &StartGameScene::OnClickPrivacyPolicy)
      .method("BlinkOnOne", &StartGameScene::BlinkOnOne)
      .method("BlinkOffOne", &StartGameScene::BlinkOffOne)
      .method("BlinkOnTwo", &StartGameScene::BlinkOnTwo)
      .method("BlinkOffTwo", &StartGameScene::BlinkOffTwo)
      .method("BlinkOnThree", &StartGameScene::BlinkOnThree)
      .method("BlinkOffThree", &StartGameScene::BlinkOffThree)
      .method("FlashAndSmileActive", &StartGameScene::FlashAndSmileActive)
      .method("FlashAndSmileDeActive", &StartGameScene::FlashAndSmileDeActive);

  Class<Loading>("Loading")
      .base<BaseMenu>()
      .field("randomItem", &Loading::randomItem)
      .field("item", &Loading::item)
      .method("RandomItem", &Loading::RandomItem)
      .method("NextSceneTranition", &Loading::NextSceneTranition);

  // OnFinishedTest has two overloads, and its bare address would not tell the compiler which one
  // is meant. The cast picks the one that takes just a GameObject; the one with a string and a
  // number gets no name here.
  Class<MainMenuScene>("MainMenuScene")
      .base<BaseMenu>()
      .method("Play", &MainMenuScene::Play)
      .method("OnFinishedTest",
              static_cast<void (MainMenuScene::*)(engine::GameObject*)>(&MainMenuScene::OnFinishedTest))
      .method("OnBackBtnPress", &MainMenuScene::OnBackBtnPress);
  // Delay has an empty body, so calling it by name does nothing.
  Class<SelectionScene>("SelectionScene")
      .base<BaseMenu>()
      .field("sp", &SelectionScene::sp)
      .method("GoAhead", &SelectionScene::GoAhead)
      .method("Delay", &SelectionScene::Delay)
      .method("OnBackBtnPress", &SelectionScene::OnBackBtnPress);
  // Only Play is listed; OnFinishedTest of this class can be called from C++ alone.
  Class<Gameplay>("Gameplay").base<BaseMenu>().method("Play", &Gameplay::Play);
  Class<DummyScene>("DummyScene").base<BaseMenu>().method("OnBackBtnPress", &DummyScene::OnBackBtnPress);
}

}  // namespace game

#include "game/screens/selection/level_selection_scene.h"

#include <iterator>
#include <string>

#include "engine/device/ads.h"
#include "engine/device/app_services.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"
#include "game/core/minigames.h"
#include "game/core/progress_keys.h"
#include "game/core/stored_look.h"
#include "game/screens/startup/game_settings.h"
#include "game/services/extension_methods.h"
#include "game/services/sound_manager.h"
#include "game/shared/button_sound.h"
#include "game/shared/scene_content.h"

namespace game {
namespace {

constexpr int kRateUsEvery = 3;
constexpr float kLightFirst = 1.0f;
constexpr float kLightLit = 3.0f;
constexpr float kLightDark = 0.5f;
constexpr float kCelebration = 3.5f;  // seconds the confetti and the banner show

bool Stored(const char* key) { return engine::Settings().GetInt(key) == 1; }

void SetTaps(const engine::Ref<engine::GameObject>& button, bool on) {
  Need<engine::BoxCollider2D>(button, "box collider").SetEnabled(on);
}

void OpenShutter(const engine::Ref<engine::GameObject>& shutter) {
  Need<engine::TweenScale>(shutter, "scale tween").PlayForward();
  // A locked shutter answers taps; an opening one leaves them to its game's button.
  if (auto* taps = shutter->GetComponent<engine::BoxCollider2D>()) taps->SetEnabled(false);
}

// Each mini-game's button and shutter on the map, in the order of the mini-game list.
struct Spot {
  engine::Ref<engine::GameObject> LevelSelectionScene::*button;
  engine::Ref<engine::GameObject> LevelSelectionScene::*shutter;
};
constexpr Spot kSpots[] = {
    {&LevelSelectionScene::buttonMakeUp, &LevelSelectionScene::makeUpShutter},
    {&LevelSelectionScene::buttonDressUp, &LevelSelectionScene::dressUpShutter},
    {&LevelSelectionScene::buttonPhotoShot, &LevelSelectionScene::photoShotShutter},
    {&LevelSelectionScene::buttonShopping, &LevelSelectionScene::shoppingShutter},
    {&LevelSelectionScene::buttonCashCounter, &LevelSelectionScene::cashCounterShutter},
};
static_assert(std::size(kSpots) == kMiniGames.size(), "the map has a button and a shutter for every mini-game");

void Go(const char* operation, GameState state) {
  ButtonSound();
  engine::Log::Info(operation);
  MenuManager::Instance()->PushMenu(state);
}

}  // namespace

void LevelSelectionScene::Start() {
  auto manager = GameManager::Instance();
  manager->rateUsCount += 1;
  if (manager->rateUsCount % kRateUsEvery == 0 && engine::Settings().GetInt(progress::kRateUs) == 0) RateUsPanel();

  // A game that needs a second flag (the photo shoot needs a dressed girl) always takes taps: its
  // handler decides between the game and the pop-up that says what is missing.
  for (std::size_t g = 0; g < kMiniGames.size(); ++g)
    SetTaps(this->*kSpots[g].button, kMiniGames[g].alsoNeeds != nullptr);

  // A stored flag opens its mini-game and every one before it; a game that also needs a second
  // flag opens only with both, and then its own shutter (its button already takes taps).
  for (std::size_t g = 0; g < kMiniGames.size(); ++g) {
    const MiniGame& game = kMiniGames[g];
    if (!Stored(game.unlockKey)) continue;
    if (!game.alsoNeeds) {
      OpenUpTo(g);
    } else if (Stored(game.alsoNeeds)) {
      if (g > 0) OpenUpTo(g - 1);
      OpenShutter(this->*kSpots[g].shutter);
    }
  }

  const int girl = GameManager::Instance()->SelectedCharacter;
  if (characterButton && girl >= 1 && static_cast<std::size_t>(girl) <= characterFaces.size() &&
      characterFaces[girl - 1])
    if (auto* face = characterButton->GetComponent<engine::SpriteRenderer>()) face->sprite = characterFaces[girl - 1];

  // The last mini-game's flag opens every one: the first map that shows them all celebrates, once
  // and for good (stored, so a later run does not repeat it).
  engine::SettingsStore& store = engine::Settings();
  if (celebration && Stored(kMiniGames.back().unlockKey) && store.GetInt(progress::kAllOpenCelebrated) == 0) {
    store.SetInt(progress::kAllOpenCelebrated, 1);
    store.Save();
    celebration->SetActive(true);
    After("EndCelebration", kCelebration, &LevelSelectionScene::EndCelebration);
  }

  After("LightOn", kLightFirst, &LevelSelectionScene::LightOn);
}

void LevelSelectionScene::EndCelebration() {
  CancelInvoke("EndCelebration");
  if (celebration) celebration->SetActive(false);
}

void LevelSelectionScene::OpenUpTo(std::size_t last) {
  for (std::size_t g = 0; g <= last; ++g) {
    SetTaps(this->*kSpots[g].button, true);
    OpenShutter(this->*kSpots[g].shutter);
  }
}

void LevelSelectionScene::LightOn() {
  CancelInvoke("LightOn");
  light->SetActive(true);
  After("LightOff", kLightLit, &LevelSelectionScene::LightOff);
}

void LevelSelectionScene::LightOff() {
  CancelInvoke("LightOff");
  light->SetActive(false);
  After("LightOn", kLightDark, &LevelSelectionScene::LightOn);
}

void LevelSelectionScene::MakeUpSceneClick() { Go("MakeUpSceneClick", GameState::MakeUpScene); }
void LevelSelectionScene::DressUpSceneClick() { Go("DressUpSceneClick", GameState::DressUpScene); }
void LevelSelectionScene::ShopingStoreSceneClick() { Go("ShopingStoreSceneClick", GameState::ShopingArea); }
void LevelSelectionScene::CashCounterSceneClick() { Go("CashCounterSceneClick", GameState::cashCounter); }

void LevelSelectionScene::PhotoShopSceneClick() {
  ButtonSound();
  engine::Log::Info("PhotoShopSceneClick");
  // The girl must be there to be photographed: in memory, or rebuilt from her stored look after a
  // restart. A look that cannot be used counts as no dressed girl at all.
  std::string problem;
  if (Stored(progress::kIsGirlSet) && DressedGirlReady(problem)) {
    MenuManager::Instance()->PushMenu(GameState::PhotoShoot);
  } else {
    if (Stored(progress::kIsGirlSet)) engine::Log::Warning("PhotoShopSceneClick: " + problem + "; dress her again");
    popUp->SetActive(true);
  }
}

void LevelSelectionScene::OnCharacterSelectionButtonPress() {
  ButtonSound();
  MenuManager::Instance()->PushMenu(GameState::CharacterSelectionScene);
}

void LevelSelectionScene::OnCrossButtonPress() { popUp->SetActive(false); }

void LevelSelectionScene::OnDressUpButtonPres() {
  popUp->SetActive(false);
  DressUpSceneClick();
}

void LevelSelectionScene::OnBackBtnPress() {
  MenuManager::Instance()->PopMenuToState(GameState::CharacterSelectionScene);
}

void LevelSelectionScene::RateUsPanel() {
  BG->SetActive(true);
  rateUsDialog->SetActive(true);
  ExtensionMethods::ResetAndPlay(Need<engine::TweenPosition>(rateUsDialog, "position tween"));
}

void LevelSelectionScene::CloseRateUsDialog() {
  BG->SetActive(false);
  Need<engine::TweenPosition>(rateUsDialog, "position tween").ResetToBeginning();
  rateUsDialog->SetActive(false);
}

void LevelSelectionScene::Yes() {
  engine::SettingsStore& store = engine::Settings();
  store.SetInt(progress::kRateUs, 1);
  store.Save();
  CloseRateUsDialog();
  // Stored first, so the prompt never returns even when the address cannot be opened.
  std::string address = engine::Ads().StoreRatingUrl();
  if (address.empty()) address = GameSettings().storeRatingUrl;  // a platform set up without one
  engine::Application::OpenURL(address);
}

void LevelSelectionScene::No() { CloseRateUsDialog(); }

}  // namespace game

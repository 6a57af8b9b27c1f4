#include "game/screens/startup/start_game_scene.h"

#include "engine/device/app_services.h"
#include "engine/platform/log.h"
#include "engine/render/image.h"
#include "engine/tween/tweener.h"
#include "game/core/menu_manager.h"
#include "game/screens/startup/game_settings.h"
#include "game/services/extension_methods.h"
#include "game/services/sound_manager.h"
#include "game/shared/scene_content.h"

namespace game {
namespace {

constexpr float kBlinkOn = 0.5f;   // eyes closed
constexpr float kBlinkOff = 2.5f;  // eyes open between blinks
constexpr float kFlashOn = 1.0f;
constexpr float kFlashOff = 2.0f;

}  // namespace

void StartGameScene::Start() {
  SoundManager::Instance()->PlayBackGround(0);
  Invoke("BlinkOnOne", 0.5f);
  Invoke("BlinkOnTwo", 0.1f);
  Invoke("BlinkOnThree", 0.35f);
  Invoke("FlashAndSmileActive", 1.0f);
}

void StartGameScene::SetBlink(std::size_t which, bool on) { At(blink, which, "blink")->SetActive(on); }

void StartGameScene::SetHighlight(bool on) { Need<engine::Image>(highlight, "image").SetEnabled(on); }

void StartGameScene::SetFlashAndSmile(bool on) {
  flash->SetActive(on);
  for (const auto& smile : lip) smile->SetActive(on);
}

void StartGameScene::BlinkOnOne() {
  CancelInvoke("BlinkOnOne");
  SetBlink(0, true);
  SetHighlight(true);
  Invoke("BlinkOffOne", kBlinkOn);
}

void StartGameScene::BlinkOffOne() {
  CancelInvoke("BlinkOffOne");
  SetBlink(0, false);
  SetHighlight(false);
  Invoke("BlinkOnOne", kBlinkOff);
}

void StartGameScene::BlinkOnTwo() {
  CancelInvoke("BlinkOnTwo");
  SetBlink(1, true);
  Invoke("BlinkOffTwo", kBlinkOn);
}

void StartGameScene::BlinkOffTwo() {
  CancelInvoke("BlinkOffTwo");
  SetBlink(1, false);
  Invoke("BlinkOnTwo", kBlinkOff);
}

void StartGameScene::BlinkOnThree() {
  CancelInvoke("BlinkOnThree");
  SetBlink(2, true);
  Invoke("BlinkOffThree", kBlinkOn);
}

void StartGameScene::BlinkOffThree() {
  CancelInvoke("BlinkOffThree");
  SetBlink(2, false);
  Invoke("BlinkOnThree", kBlinkOff);
}

void StartGameScene::FlashAndSmileActive() {
  CancelInvoke("FlashAndSmileActive");
  SetFlashAndSmile(true);
  Invoke("FlashAndSmileDeActive", kFlashOn);
}

void StartGameScene::FlashAndSmileDeActive() {
  CancelInvoke("FlashAndSmileDeActive");
  SetFlashAndSmile(false);
  Invoke("FlashAndSmileActive", kFlashOff);
}

void StartGameScene::OnPlayButtonPress() {
  auto sound = SoundManager::Instance();
  sound->PlayOneShots(At(sound->Buttons, 0, "Buttons"));
  engine::Log::Info("OnPlayButtonPress");
  MenuManager::Instance()->PushMenu(GameState::LoadingScene);
}

void StartGameScene::OnBackBtnPress() {
  BG->SetActive(true);
  exitDialog->SetActive(true);
  ExtensionMethods::ResetAndPlay(Need<engine::TweenPosition>(exitDialog, "position tween"));
}

void StartGameScene::CloseExitDialog() {
  BG->SetActive(false);
  Need<engine::TweenPosition>(exitDialog, "position tween").ResetToBeginning();
  exitDialog->SetActive(false);
}

void StartGameScene::Yes() {
  CloseExitDialog();
  engine::Application::Quit();
}

void StartGameScene::No() { CloseExitDialog(); }

void StartGameScene::OnClickPrivacyPolicy() { engine::Application::OpenURL(GameSettings().privacyPolicyUrl); }

}  // namespace game

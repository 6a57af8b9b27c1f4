/*
 * Runs the title screen as four independent timed loops beside a few button handlers. Start sets
 * off each loop with its own delay; from then on the "on" step schedules the "off" step and the
 * other way round, so a loop goes on by itself. The exit dialog and its backdrop are switched
 * together: the back key shows them and both answers hide them through CloseExitDialog.
 */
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
// With kBlinkOn this makes a 3 s cycle: the first eye pair closes at about 0.5 s, opens at 1.0 s
// and closes again at 3.5 s.
constexpr float kBlinkOff = 2.5f;  // eyes open between blinks
constexpr float kFlashOn = 1.0f;
constexpr float kFlashOff = 2.0f;

}  // namespace

// The different delays keep the blinks from starting together. All four loops last 3 s, so the
// offsets persist: entries 1, 2 and 0 close at about 0.1, 0.35 and 0.5 s, and the flash comes at
// 1.0 s, when the last of them opens.
void StartGameScene::Start() {
  SoundManager::Instance()->PlayBackGround(0);
  After("BlinkOnOne", 0.5f, &StartGameScene::BlinkOnOne);
  After("BlinkOnTwo", 0.1f, &StartGameScene::BlinkOnTwo);
  After("BlinkOnThree", 0.35f, &StartGameScene::BlinkOnThree);
  After("FlashAndSmileActive", 1.0f, &StartGameScene::FlashAndSmileActive);
}

void StartGameScene::SetBlink(std::size_t which, bool on) { At(blink, which, "blink")->SetActive(on); }

void StartGameScene::SetHighlight(bool on) { Need<engine::Image>(highlight, "image").SetEnabled(on); }

void StartGameScene::SetFlashAndSmile(bool on) {
  flash->SetActive(on);
  for (const auto& smile : lip) smile->SetActive(on);
}

void StartGameScene::BlinkOnOne() {
  // The step can also be called by name. Dropping its pending schedule first keeps such a call
  // from leaving a second chain running beside the loop; the other steps do the same.
  CancelInvoke("BlinkOnOne");
  SetBlink(0, true);
  SetHighlight(true);
  After("BlinkOffOne", kBlinkOn, &StartGameScene::BlinkOffOne);
}

void StartGameScene::BlinkOffOne() {
  CancelInvoke("BlinkOffOne");
  SetBlink(0, false);
  SetHighlight(false);
  After("BlinkOnOne", kBlinkOff, &StartGameScene::BlinkOnOne);
}

void StartGameScene::BlinkOnTwo() {
  CancelInvoke("BlinkOnTwo");
  SetBlink(1, true);
  After("BlinkOffTwo", kBlinkOn, &StartGameScene::BlinkOffTwo);
}

void StartGameScene::BlinkOffTwo() {
  CancelInvoke("BlinkOffTwo");
  SetBlink(1, false);
  After("BlinkOnTwo", kBlinkOff, &StartGameScene::BlinkOnTwo);
}

void StartGameScene::BlinkOnThree() {
  CancelInvoke("BlinkOnThree");
  SetBlink(2, true);
  After("BlinkOffThree", kBlinkOn, &StartGameScene::BlinkOffThree);
}

void StartGameScene::BlinkOffThree() {
  CancelInvoke("BlinkOffThree");
  SetBlink(2, false);
  After("BlinkOnThree", kBlinkOff, &StartGameScene::BlinkOnThree);
}

void StartGameScene::FlashAndSmileActive() {
  CancelInvoke("FlashAndSmileActive");
  SetFlashAndSmile(true);
  After("FlashAndSmileDeActive", kFlashOn, &StartGameScene::FlashAndSmileDeActive);
}

void StartGameScene::FlashAndSmileDeActive() {
  CancelInvoke("FlashAndSmileDeActive");
  SetFlashAndSmile(false);
  After("FlashAndSmileActive", kFlashOff, &StartGameScene::FlashAndSmileActive);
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
  // Played from its beginning after the dialog is active, so the dialog slides in at every
  // opening.
  ExtensionMethods::ResetAndPlay(Need<engine::TweenPosition>(exitDialog, "position tween"));
}

void StartGameScene::CloseExitDialog() {
  BG->SetActive(false);
  // Rewound while closing, so the next opening does not begin from the place where the dialog came
  // to rest.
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

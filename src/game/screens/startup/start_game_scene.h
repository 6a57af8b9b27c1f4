#pragma once
// StartGameScene: the title screen, the bottom of the navigation stack. It plays the title music,
// keeps the title picture alive with three eye-blink loops and a flash-and-smile loop, leads to
// the loading screen, and asks before quitting when the back key is pressed.
#include <vector>

#include "engine/object/ref.h"
#include "game/core/base_menu.h"

namespace game {

class StartGameScene : public BaseMenu {
 public:
  engine::Ref<engine::GameObject> exitDialog;  // slides in with its position tween
  engine::Ref<engine::GameObject> BG;          // backdrop behind the exit dialog
  engine::Ref<engine::GameObject> flash;
  std::vector<engine::Ref<engine::GameObject>> lip;    // smiles, switched with the flash
  std::vector<engine::Ref<engine::GameObject>> blink;  // entries 0, 1, 2 blink on their own
  engine::Ref<engine::GameObject> highlight;           // its image follows blink 0

  void Start() override;
  void OnBackBtnPress() override;

  void OnPlayButtonPress();
  void Yes();
  void No();
  void OnClickPrivacyPolicy();

  // Timed steps of the loops; each cancels its own pending schedules first.
  void BlinkOnOne();
  void BlinkOffOne();
  void BlinkOnTwo();
  void BlinkOffTwo();
  void BlinkOnThree();
  void BlinkOffThree();
  void FlashAndSmileActive();
  void FlashAndSmileDeActive();

 private:
  void CloseExitDialog();
  void SetBlink(std::size_t which, bool on);
  void SetHighlight(bool on);
  void SetFlashAndSmile(bool on);
};

}  // namespace game

#pragma once
// BaseMenu: every screen of the main scene. It registers under its state with the menu manager;
// while it shows, the back key reaches its OnBackBtnPress().
#include "engine/object/component.h"
#include "game/core/back_button.h"
#include "game/core/game_state.h"

namespace game {

class BaseMenu : public engine::Component, public IBackButtonPress {
 public:
  GameState state = GameState::MainMenuScene;
  bool isPopup = false;  // a pop-up leaves the screen below it showing

  void Update() override;
  // Default back: pop one screen; alone on the stack, push the exit panel.
  void OnBackBtnPress() override;

  // Called by the menu manager around every show and hide.
  void MenuWillAppear() {}
  void MenuDidAppear() {}
  void MenuWillDisappear() {}
  void MenuDidDisappear() {}
};

}  // namespace game

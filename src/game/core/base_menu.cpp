/*
 * Turns the back key, polled on each update, into a change of the menu stack.
 */
#include "game/core/base_menu.h"

#include "engine/input/input.h"
#include "game/core/menu_manager.h"

namespace game {

void BaseMenu::Update() {
  if (engine::Input::GetBackKeyDown()) OnBackBtnPress();
}

void BaseMenu::OnBackBtnPress() {
  auto menus = MenuManager::Instance();
  if (menus->navigationStack.size() != 1) {
    // An empty stack comes here too; PopMenu then logs an error and returns.
    menus->PopMenu();
  } else {
    menus->PushMenu(GameState::ExitPanel);
  }
}

}  // namespace game

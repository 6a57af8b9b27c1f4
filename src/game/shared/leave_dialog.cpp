/*
 * The class keeps no state: the backdrop's active flag is what tells open from closed, so Open and
 * Close switch it together with the dialog.
 */
#include "game/shared/leave_dialog.h"

#include "engine/tween/tweener.h"
#include "game/core/game_state.h"
#include "game/core/menu_manager.h"
#include "game/services/extension_methods.h"
#include "game/shared/scene_content.h"

namespace game {

bool LeaveDialog::IsOpen(const Object& BG) { return BG->activeInHierarchy(); }

void LeaveDialog::Open(const Object& BG, const Object& backDialog) {
  BG->SetActive(true);
  backDialog->SetActive(true);
  ExtensionMethods::ResetAndPlay(Need<engine::TweenPosition>(backDialog, "position tween"));
}

void LeaveDialog::Close(const Object& BG, const Object& backDialog) {
  BG->SetActive(false);
  // The lookup throws when the dialog has no position tween, and LeaveToMap then never reaches its
  // menu change.
  Need<engine::TweenPosition>(backDialog, "position tween").ResetToBeginning();
  backDialog->SetActive(false);
}

void LeaveDialog::LeaveToMap(const Object& BG, const Object& backDialog) {
  Close(BG, backDialog);
  MenuManager::Instance()->PopMenuToState(GameState::LevelSelectionScene);
}

}  // namespace game

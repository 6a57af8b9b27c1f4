/*
 * Hands the scene name straight to the engine's loader; no stack is touched here.
 */
#include "game/core/navigation_manager.h"

#include "engine/scene/scene_manager.h"

namespace game {

void NavigationManager::SwitchSceneAndState(const std::string& sceneName, GameState) {
  engine::SceneManager::LoadScene(sceneName);
}

}  // namespace game

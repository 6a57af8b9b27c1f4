#pragma once
// The navigation stacks of scenes that are not loaded, by scene name, so that a scene loaded
// again comes back to the screen it was left on.
#include <map>
#include <string>

#include "game/core/game_state.h"

namespace game {

class NavigationManager {
 public:
  std::map<std::string, NavigationStack> navigationStacks;

  // Loads the named scene in place of the current one. The state has no effect: the scene shows
  // the screen of its restored stack or its initial state.
  void SwitchSceneAndState(const std::string& sceneName, GameState state);
};

}  // namespace game

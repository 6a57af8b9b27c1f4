#pragma once
// Play-script checks of the screen navigation:
//   expect-screen STATE        the screen on top of the navigation stack
//   expect-stack S1 S2 ...     the whole stack, bottom first (no states: an empty stack)
// States are written by name ("LevelSelectionScene") or number (8), as ParseGameState reads them.
#include <string>
#include <vector>

#include "game/core/game_state.h"
#include "runner/script_commands.h"

namespace game {

void RegisterScreenScriptCommands();

// The handlers themselves, for tests.
runner::CommandResult ExpectScreen(const std::vector<std::string>& args);
runner::CommandResult ExpectStack(const std::vector<std::string>& args);

}  // namespace game

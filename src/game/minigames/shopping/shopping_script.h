#pragma once
// A play-script command for the store, so that a script can shop the way a child does, by
// looking at the list:
//   press-listed SLOT     taps the shelf item that shows the picture of list slot SLOT (0..9)
// The script never needs to know which items were drawn.
#include <string>
#include <vector>

#include "runner/script_commands.h"

namespace game {

void RegisterShoppingScriptCommands();

// The handler itself, for tests.
runner::CommandResult PressListed(const std::vector<std::string>& args);

}  // namespace game

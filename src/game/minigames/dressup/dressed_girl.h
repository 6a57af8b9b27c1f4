#pragma once
// The dressed girl rebuilt from the stored look, for a photo shoot after the game was closed.
#include "game/core/stored_look.h"

namespace game {

// When the game manager holds no dressed girl, rebuilds her from the stored look, the same copy
// the dress-up's finishing buttons make. False, with a warning, when the look cannot be used.
bool RestoreDressedGirl();

}  // namespace game

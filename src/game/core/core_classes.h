#pragma once

namespace game {

// Registers the game manager, the menu manager and the base screen, with their fields,
// operations and enumerations, so that scenes can use them. Safe to call more than once.
void RegisterCoreClasses();

}  // namespace game

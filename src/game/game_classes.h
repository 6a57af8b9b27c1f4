#pragma once

namespace game {

// Registers every class of the game with the engine's class registry, so that the game's scenes
// can use them. Safe to call more than once.
void RegisterGameClasses();

}  // namespace game

#pragma once

namespace game {

// Registers the character selection and the level map for scene files (idempotent).
void RegisterSelectionClasses();

}  // namespace game

#pragma once

namespace game {

// Registers the make-up screen for scene files (idempotent).
void RegisterMakeUpClasses();

}  // namespace game

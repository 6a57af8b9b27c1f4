#pragma once

namespace game {

// Registers the dress-up screen for scene files (idempotent).
void RegisterDressUpClasses();

}  // namespace game

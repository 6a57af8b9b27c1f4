#pragma once

namespace game {

// Registers the consent, splash, title, loading and template screens for scene files (idempotent).
void RegisterStartupClasses();

}  // namespace game

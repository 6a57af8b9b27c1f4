#pragma once

namespace game {

// Registers the store, the cash counter, its scanner and belt for scene files, and the store's
// play-script command (idempotent).
void RegisterShoppingClasses();

}  // namespace game

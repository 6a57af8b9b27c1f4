#pragma once
// Item buttons pass themselves, named "1" to the length of their grid's list. The one policy for a
// button that names no item: an error line naming the operation and the button, and nothing
// changes (no sound, no choice, no tick).
#include <cstddef>
#include <optional>

#include "engine/object/game_object.h"

namespace game {

// The list position item button `item` stands for (its number minus one), or nullopt after the
// error line when it is none, not a whole number, or outside 1 to `count`.
std::optional<std::size_t> ItemNumber(const char* operation, const engine::GameObject* item, std::size_t count);

}  // namespace game

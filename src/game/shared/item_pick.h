#pragma once
// The one way an item tap goes on every dressing screen (the make-up and the dress-up): the button
// must name an item of its list, or there is an error line and nothing changes; then the sparkle
// plays and the screen puts the item on, as its category table says.
#include <cstddef>
#include <optional>

#include "engine/object/game_object.h"
#include "game/shared/button_sound.h"
#include "game/shared/item_number.h"

namespace game {

// `putOn(index)` with the list position the button stands for; false when it named none.
template <class PutOn>
bool PickItem(const char* operation, const engine::GameObject* item, std::size_t count, PutOn&& putOn) {
  const std::optional<std::size_t> index = ItemNumber(operation, item, count);
  if (!index) return false;
  PlaySparkle();
  putOn(*index);
  return true;
}

}  // namespace game

/*
 * Adds one offset to the sorting orders of the sprite renderers and another to those of the
 * canvases, so members of each group keep their order among themselves unless a value saturates.
 */
#include "game/services/panel_depth_manager.h"

#include <algorithm>
#include <limits>

#include "engine/object/game_object.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {
// Sorting orders saturate instead of wrapping round, so a huge offset still draws on top.
std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void PanelDepthManager::Start() {
  if (inHundreds) {
    // An offset of 3 becomes 300. The product is formed in 64 bits, so 30,000,000 gives
    // 3,000,000,000 and is then held at 2,147,483,647.
    Sprite_Depth_Offset = Saturate(std::int64_t{Sprite_Depth_Offset} * 100);
    Canvas_Depth_Offset = Saturate(std::int64_t{Canvas_Depth_Offset} * 100);
  }
  for (engine::SpriteRenderer* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
    r->sortingOrder = Saturate(std::int64_t{r->sortingOrder} + Sprite_Depth_Offset);
  for (engine::Canvas* c : gameObject().GetComponentsInChildren<engine::Canvas>(true))
    c->sortingOrder = Saturate(std::int64_t{c->sortingOrder} + Canvas_Depth_Offset);
}

}  // namespace game

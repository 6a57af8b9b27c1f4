#pragma once
// Draw items for the kept-frame tests: plain-coloured pictures, placed as squares turned about
// their centres (the sparkles and tools of the game's busy screens turn like this).
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace desktop::test_items {

inline std::shared_ptr<engine::Sprite> Plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto p = std::make_shared<engine::Picture>();
  p->width = p->height = 2;
  p->rgb = {r, g, b, r, g, b, r, g, b, r, g, b};
  return engine::Sprite::FromPicture(p, {0, 0}, {2, 2});
}

// A square of `size` design pixels centred on (cx, cy), turned by `turn` radians.
inline engine::DrawItem Turned(std::shared_ptr<const engine::Sprite> sprite, float cx, float cy, float size,
                               float turn) {
  engine::DrawItem item;
  item.sprite = std::move(sprite);
  const float c = std::cos(turn) * size / 2, s = std::sin(turn) * size / 2;
  item.corners[0] = {cx - c + s, cy - s - c};
  item.corners[1] = {cx + c + s, cy + s - c};
  item.corners[2] = {cx + c - s, cy + s + c};
  item.corners[3] = {cx - c - s, cy - s + c};
  return item;
}

}  // namespace desktop::test_items

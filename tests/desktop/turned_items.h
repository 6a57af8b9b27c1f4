#pragma once
// Draw items for the renderer's and painters' tests: plain-coloured pictures, items placed by
// their four corners or upright, squares turned about their centres (the sparkles and tools of the
// game's busy screens turn like this), a two-by-two and a ramped picture, and frames of a screen where a few of them
// move.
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

// A picture of 2 x 2 pixels: red, green on top; white, blue below.
inline std::shared_ptr<engine::Sprite> Quadrants() {
  auto p = std::make_shared<engine::Picture>();
  p->width = p->height = 2;
  p->rgb = {255, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0, 255};
  return engine::Sprite::FromPicture(p, {0, 0}, {2, 2});
}

// A 16 x 16 picture whose red rises 16 a texel across and whose green rises 16 a texel down.
inline std::shared_ptr<engine::Sprite> Ramps() {
  auto p = std::make_shared<engine::Picture>();
  p->width = p->height = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      p->rgb.insert(p->rgb.end(), {static_cast<std::uint8_t>(16 * x), static_cast<std::uint8_t>(16 * y), 100});
  return engine::Sprite::FromPicture(p, {0, 0}, {16, 16});
}

// An item with its picture's corners at c0..c3 (top left, top right, bottom right, bottom left).
inline engine::DrawItem Quad(std::shared_ptr<const engine::Sprite> sprite, engine::Vec2 c0, engine::Vec2 c1,
                             engine::Vec2 c2, engine::Vec2 c3) {
  engine::DrawItem item;
  item.sprite = std::move(sprite);
  item.corners[0] = c0;
  item.corners[1] = c1;
  item.corners[2] = c2;
  item.corners[3] = c3;
  return item;
}

// An upright item w x h design pixels with its top left corner at (x, y).
inline engine::DrawItem Upright(std::shared_ptr<const engine::Sprite> sprite, float x, float y, float w, float h) {
  return Quad(std::move(sprite), {x, y}, {x + w, y}, {x + w, y + h}, {x, y + h});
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

// Frame `frame` of the design screen with a star turning and growing, a heart wandering and
// fading, and a star that blinks: each frame changes a few parts of the screen.
inline engine::DrawList Frame(int frame) {
  static const auto sky = Plain(120, 180, 255), star = Plain(255, 220, 40), heart = Plain(255, 60, 120);
  engine::DrawList list;
  list.clear = {0, 0, 0, 1};
  list.items.push_back(Turned(sky, 640, 360, 1500, 0));
  list.items.push_back(Turned(star, 200, 150, 80 + frame * 3.0f, frame * 0.3f));
  engine::DrawItem wanderer = Turned(heart, 300 + frame * 31.0f, 500, 90, 0);
  wanderer.color.a = 0.4f + (frame % 4) * 0.15f;
  list.items.push_back(wanderer);
  if (frame % 5 < 2) list.items.push_back(Turned(star, 1100, 600, 60, 0.5f));
  return list;
}

}  // namespace desktop::test_items

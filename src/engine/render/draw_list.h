#pragma once
// The draw list: what a front end draws for one frame, in draw order. Coordinates are design
// pixels of the 1280 x 720 screen, top left 0 0, y down.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/sprite.h"

namespace engine {

constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 720;

enum class TextAlign { Left, Center, Right };

struct DrawItem {
  enum class Kind { Sprite, Text, Rect };
  Kind kind = Kind::Sprite;
  std::shared_ptr<const Sprite> sprite;  // Kind::Sprite
  // Screen corners of the quad: top left, top right, bottom right, bottom left of the picture
  // (rotation, scale and mirroring already applied).
  Vec2 corners[4];
  // Part of the picture to show, 0..1 from the picture's top left (uv0) to bottom right (uv1).
  Vec2 uv0{0, 0}, uv1{1, 1};
  Color color;  // multiplies the picture; alpha included
  // Kind::Text: the string (UTF-8), its size in design pixels, drawn inside the quad.
  std::string text;
  float fontSize = 32;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  // Kind::Text: more than 0 draws only the ring of that many design pixels round the letters
  // (the text's outline, listed just before the text itself).
  float outline = 0;
};

// The upright box round an item's quad, in design pixels.
struct QuadBox {
  float left, top, right, bottom;
};

inline QuadBox BoxOf(const DrawItem& item) {
  QuadBox box{item.corners[0].x, item.corners[0].y, item.corners[0].x, item.corners[0].y};
  for (const Vec2& c : item.corners) {
    box.left = std::min(box.left, c.x);
    box.top = std::min(box.top, c.y);
    box.right = std::max(box.right, c.x);
    box.bottom = std::max(box.bottom, c.y);
  }
  return box;
}

struct DrawList {
  Color clear{0, 0, 0, 1};
  std::vector<DrawItem> items;
};

}  // namespace engine

#pragma once
// Image: a UI picture on a canvas. UI lays out in the same world units as everything else: the
// object's position is in units, while the image's size is in pixels at 100 pixels per unit, so
// a 200 x 100 image under an unscaled canvas covers 2 x 1 units (200 x 100 design pixels on a
// screen-space canvas).
#include <memory>

#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/render/color_target.h"
#include "engine/render/sprite.h"

namespace engine {

constexpr float kUiPixelsPerUnit = 100;

class Image : public Component, public IColorTarget {
 public:
  std::shared_ptr<const Sprite> sprite;  // none: a plain rectangle in the colour
  Color color;
  bool raycastTarget = true;  // catches taps (also when fully transparent)
  Vec2 size{100, 100};        // pixels
  Vec2 pivot{0.5f, 0.5f};     // 0..1 from the bottom left

  // The size becomes the sprite's pixel size.
  void SetNativeSize();

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

}  // namespace engine

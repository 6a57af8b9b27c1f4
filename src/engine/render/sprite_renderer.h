#pragma once
// SpriteRenderer: draws a sprite at its object's place, tinted, in the world's draw order.
#include <memory>

#include "engine/object/component.h"
#include "engine/render/bounds.h"
#include "engine/render/color_target.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Component, public IColorTarget {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color;           // multiplies the picture; alpha 0 hides it
  int sortingOrder = 0;  // higher draws later, on top
  bool flipX = false;    // mirrored about the object's origin
  bool flipY = false;

  // The box the sprite covers in the world (rotation, scale and mirroring applied); an empty box
  // at the object's position when there is no sprite.
  Bounds bounds() const;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

}  // namespace engine

#pragma once
// CustomSprite: scales its object so that the sprite shows at a chosen size in pixels, whatever
// the size of the sprite currently set.
#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class CustomSprite : public engine::Component {
 public:
  float width = 0;  // pixels, as recorded by PixelPerfect
  float height = 0;
  engine::Vec2 customPixelVector;  // the size in pixels to show the sprite at
  float pixel_per_unit = 100;
  engine::Ref<engine::SpriteRenderer> _sp;
  // The pixel size of the sprite set, refreshed every frame.
  float s_width = 0;
  float s_height = 0;

  void Start() override;
  void Update() override;

  // Records the current sprite's pixel size as the wanted size and scales to it.
  void PixelPerfect();
  // Scales so that the current sprite shows at customPixelVector pixels.
  void CustomPixel();

 private:
  // The current sprite's pixel size; false when there is no sprite.
  bool CurrentSize(float& w, float& h) const;
  // Sets the scale for a wanted size; with no known sprite size the scale stays as it is.
  void ScaleTo(float w, float h);
};

}  // namespace game

/*
 * Scales an object by dividing a wanted pixel size by the pixel size of its sprite. Update
 * measures the sprite each frame, and ScaleTo divides by that stored measurement, so until an
 * Update has found a sprite a sizing call logs an error and leaves the scale alone.
 */
#include "game/services/custom_sprite.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"

namespace game {

void CustomSprite::Start() { _sp = GetComponent<engine::SpriteRenderer>(); }

bool CustomSprite::CurrentSize(float& w, float& h) const {
  const engine::SpriteRenderer* renderer = _sp.get();
  if (!renderer || !renderer->sprite) return false;
  // A sprite 2 units wide counts as 200 pixels at the default 100 pixels per unit.
  const engine::Vec2 size = renderer->sprite->worldSize() * pixel_per_unit;
  w = size.x;
  h = size.y;
  return true;
}

void CustomSprite::Update() {
  // Zero marks the size as unknown; ScaleTo tests for it before dividing.
  if (!CurrentSize(s_width, s_height)) s_width = s_height = 0;
}

void CustomSprite::ScaleTo(float w, float h) {
  if (s_width == 0 || s_height == 0) {
    engine::Log::Error("CustomSprite on '" + gameObject().Path() +
                       "': the sprite is missing or has no size; the scale is kept");
    return;
  }
  // A 200 pixel wide sprite wanted at 100 gets 0.5 on x.
  transform().localScale = {w / s_width, h / s_height, 1};
}

void CustomSprite::PixelPerfect() {
  float w = 0, h = 0;
  if (!CurrentSize(w, h) || w == 0 || h == 0) {
    engine::Log::Error("CustomSprite on '" + gameObject().Path() + "': the sprite is missing or has no size");
    return;
  }
  height = h;
  width = w;
  customPixelVector = {width, height};
  ScaleTo(width, height);
}

void CustomSprite::CustomPixel() { ScaleTo(customPixelVector.x, customPixelVector.y); }

}  // namespace game

/*
 * Finds a sprite's world box by sending its four local corners through the world matrix and
 * keeping the extremes; a unit square turned by 45 degrees gets a box about 1.41 wide.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/layering.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
  const Vec3 at = transform().position();
  if (!sprite) return {at, {}};
  const Affine2D m = transform().WorldMatrix();
  // Starts inside out, so the first corner sets both ends.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 corner : LocalCorners(sprite->worldSize(), sprite->pivot, flipX, flipY)) {
    const Vec2 p = m.apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Bounds::FromMinMax({lo.x, lo.y, at.z}, {hi.x, hi.y, at.z});
}

}  // namespace engine

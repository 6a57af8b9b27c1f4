/*
 * Finds a collider's upright world box by transforming its local corners and taking their
 * extremes, flat at the object's depth.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/object/game_object.h"

namespace engine {

Bounds Collider2D::bounds() const {
  Vec2 min, max;
  LocalBox(min, max);
  const Affine2D m = transform().WorldMatrix();
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  // Two opposite corners would not do: a 2 by 2 box turned 45 degrees spans about 2.83 each way.
  for (Vec2 corner : {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}}) {
    const Vec2 p = m.apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const float z = transform().position().z;
  return Bounds::FromMinMax({lo.x, lo.y, z}, {hi.x, hi.y, z});
}

}  // namespace engine

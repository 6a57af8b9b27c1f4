#pragma once
// An axis-aligned box in world units.
#include "engine/math/vec.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 size;

  static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }
  Vec3 extents() const { return size * 0.5f; }
  Vec3 min() const { return center - extents(); }
  Vec3 max() const { return center + extents(); }
  // Overlap in x and y (boxes that only touch do not overlap).
  bool Overlaps2D(const Bounds& o) const {
    return min().x < o.max().x && o.min().x < max().x && min().y < o.max().y && o.min().y < max().y;
  }
};

}  // namespace engine

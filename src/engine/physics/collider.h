#pragma once
// 2D colliders: the areas that catch taps and meet each other in trigger contacts.
#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/render/bounds.h"

namespace engine {

class Collider2D : public Component {
 public:
  // The world keeps its live colliders listed (World::liveColliders), so the trigger step need
  // not walk the whole tree.
  Collider2D() { collider_ = true; }

  Vec2 offset;             // of the area's centre from the object's origin, in its own units
  bool isTrigger = false;  // contacts are reported when at least one of the two is a trigger

  // The area in the object's own space, before its transform.
  virtual void LocalBox(Vec2& min, Vec2& max) const = 0;
  // The world box holding the area; for a turned object, the upright box around it.
  Bounds bounds() const;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};  // units, in the object's own space

  void LocalBox(Vec2& min, Vec2& max) const override {
    min = offset - size * 0.5f;
    max = offset + size * 0.5f;
  }
};

// Marks an object as a body moved by the game rather than by forces. Nothing is simulated;
// contacts need no body.
class Rigidbody2D : public Component {
 public:
  bool isKinematic = true;
  float gravityScale = 0;
};

}  // namespace engine

#pragma once
// What a component's pointer handlers receive.
#include "engine/math/vec.h"
#include "engine/object/ref.h"

namespace engine {

struct PointerEvent {
  Vec2 position;       // design pixels, top left 0 0, y down
  Vec3 worldPosition;  // the same point through the main camera
  Vec2 delta;          // pixels moved since the previous event of this press
  Vec2 pressPosition;  // where the press began
  int pointerId = 0;   // one pointer: touch or mouse
  bool dragging = false;
  Ref<GameObject> pressed;  // the object the press went down on (none if it went down on nothing)
};

}  // namespace engine

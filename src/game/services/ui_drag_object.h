#pragma once
// UIDragObject: an object the player drags with a finger. It follows the pointer, optionally at
// an offset, and can be held inside limits on its local x and y every frame.
#include <cstdint>

#include "engine/math/vec.h"
#include "engine/object/component.h"

namespace game {

class UIDragObject : public engine::Component {
 public:
  enum class ClampType : std::int32_t {
    X = 0,   // limit x only
    Y = 1,   // limit y only
    XY = 2,  // limit both
  };

  bool UseOffset = false;
  engine::Vec2 offset;  // world units from the pointer to the object
  bool isClamped = false;
  ClampType clampType = ClampType::X;
  float Min_X = 0;
  float Max_X = 0;
  float Min_Y = 0;
  float Max_Y = 0;

  // The drag step: follow the pointer while its collider is enabled.
  void OnDrag(const engine::PointerEvent& event) override;
  // The clamp step; pointer events come earlier in the frame, so a dragged object is never
  // drawn outside its limits.
  void Update() override;
};

}  // namespace game

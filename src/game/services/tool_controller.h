#pragma once
// ToolController: pulls its object back towards the local position it had when it started (or
// a set delay later), 8 % of the remaining distance every frame, so a tool let go glides home.
#include "engine/math/vec.h"
#include "engine/object/component.h"

namespace game {

class ToolController : public engine::Component {
 public:
  engine::Vec3 startPos;  // the local position to return to
  bool BounceBack = false;
  bool Delayed_Position = false;  // take the home position only after Delay_Timer seconds
  float Delay_Timer = 0;

  void Start() override;
  void Update() override;
  void SetStartPosition();
};

}  // namespace game

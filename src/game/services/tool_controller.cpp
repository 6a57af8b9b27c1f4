/*
 * Takes a home position, then eases the object back to it. During a delay BounceBack stays false,
 * which keeps Update from pulling towards a startPos not yet taken.
 */
#include "game/services/tool_controller.h"

#include "engine/object/transform.h"

namespace game {
namespace {
constexpr float kPull = 0.08f;  // per frame, whatever the frame time
}

void ToolController::Start() {
  if (Delayed_Position) {
    BounceBack = false;
    After("SetStartPosition", Delay_Timer, &ToolController::SetStartPosition);
  } else {
    BounceBack = true;
    SetStartPosition();
  }
}

void ToolController::SetStartPosition() {
  BounceBack = true;
  startPos = transform().localPosition;
}

void ToolController::Update() {
  if (!BounceBack) return;
  engine::Vec3& p = transform().localPosition;
  // From 100 units away, 92 remain after one frame and 84.64 after two.
  p = {engine::Lerp(p.x, startPos.x, kPull), engine::Lerp(p.y, startPos.y, kPull), p.z};
}

}  // namespace game

/*
 * Moves the object in two separate steps: OnDrag places it in world space under the pointer, and
 * Update then limits its local position. The limits are therefore relative to the parent, while
 * the offset is in world units.
 */
#include "game/services/ui_drag_object.h"

#include "engine/input/pointer_event.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"

namespace game {
namespace {
// Not std::clamp: reversed limits give the lower one for values below it, else the upper one.
float Limit(float v, float lo, float hi) {
  // With lo 5 and hi 1, 3 gives 5 and 7 gives 1.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
}  // namespace

void UIDragObject::OnDrag(const engine::PointerEvent& event) {
  const auto* collider = GetComponent<engine::Collider2D>();
  // Disabling the collider also halts a drag already under way.
  if (!collider || !collider->enabled()) return;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error("UIDragObject on '" + gameObject().Path() + "': no main camera to follow the pointer with");
    return;
  }
  const engine::Vec3 pointer = camera->ScreenToWorldPoint({event.position.x, event.position.y, 0});
  // Keeps the object's own z, since the pointer only decides x and y.
  engine::Vec3 target{pointer.x, pointer.y, transform().position().z};
  if (UseOffset) {
    target.x += offset.x;
    target.y += offset.y;
  }
  transform().SetPosition(target);
}

void UIDragObject::Update() {
  if (!isClamped) return;
  float x = transform().localPosition.x;
  float y = transform().localPosition.y;
  switch (clampType) {
    case ClampType::X:
      x = Limit(x, Min_X, Max_X);
      break;
    case ClampType::Y:
      y = Limit(y, Min_Y, Max_Y);
      break;
    case ClampType::XY:
      x = Limit(x, Min_X, Max_X);
      y = Limit(y, Min_Y, Max_Y);
      break;
    default:
      return;  // an unknown type leaves the position alone
  }
  // The local z becomes 0 as well, whether or not the object is being dragged.
  transform().localPosition = {x, y, 0};
}

}  // namespace game

#pragma once
// Zorvane_EventTrigger: passes the pointer events of its object on to callbacks bound in the
// scene, and logs presses and releases.
#include "engine/meta/event.h"
#include "engine/object/component.h"

namespace game {

class Zorvane_EventTrigger : public engine::Component {
 public:
  engine::Event OnClick;
  engine::Event OnPress;
  engine::Event OnRelease;

  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerUp(const engine::PointerEvent&) override;
  void OnPointerClick(const engine::PointerEvent&) override;
};

}  // namespace game

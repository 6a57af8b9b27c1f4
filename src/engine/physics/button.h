#pragma once
// Button: a UI button. A tap (press and release on it, or on a child without a button of its
// own) runs onClick while it is interactable. It needs something that catches taps: an image on
// the same object or below it, or a collider.
#include "engine/math/vec.h"
#include "engine/meta/event.h"
#include "engine/object/component.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  Event onClick;
  // Scale factor while the pointer holds the button down (1: no feedback).
  float pressScale = 1;

  // What a tap does.
  void Press();

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  void Restore();
  bool pressedDown_ = false;
  Vec3 restScale_;
};

}  // namespace engine

/*
 * Runs the click event when the button may be pressed, and rescales the object while the pointer
 * holds it, putting the saved scale back on release or when disabled.
 */
#include "engine/physics/button.h"

#include "engine/object/game_object.h"

namespace engine {

void Button::Press() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
  // Ignoring a second press keeps the already scaled size from being saved as the rest size.
  if (!interactable || pressScale == 1 || pressedDown_) return;
  pressedDown_ = true;
  restScale_ = transform().localScale;
  transform().localScale = restScale_ * pressScale;
}

void Button::OnPointerUp(const PointerEvent&) { Restore(); }

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::OnDisable() { Restore(); }

void Button::Restore() {
  if (!pressedDown_) return;
  pressedDown_ = false;
  transform().localScale = restScale_;
}

}  // namespace engine

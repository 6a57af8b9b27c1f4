/*
 * Hooks the pointer and trigger steps into a world's frames, and registers the physics components
 * with their fields by name.
 */
#include "engine/physics/physics.h"

#include "engine/input/frame_hooks.h"
#include "engine/input/input.h"
#include "engine/meta/class_builder.h"
#include "engine/physics/button.h"
#include "engine/physics/collider.h"
#include "engine/physics/pointer_events.h"
#include "engine/physics/triggers.h"

namespace engine {

void InstallPhysics(World& world) {
  Input::Install(world);
  static FrameHooks hooks;
  // The hooks run after this call has returned, so they capture a copy of this pointer.
  World* w = &world;
  // The press state is shared by the whole process, so it is cleared only when Install reports
  // true; clearing it on a repeated call would drop a press in progress.
  if (hooks.Install(world, {{FramePhase::Pointer, [w] { DispatchPointerEvents(*w); }},
                            {FramePhase::Triggers, [w] { RunTriggerContacts(*w); }}})) {
    ResetPointerEvents();
    ResetTriggerContacts();
  }
}

void RegisterPhysicsClasses() {
  // The static's initializer runs the registrations on the first call only.
  static const bool done = [] {
    Class<Collider2D>("Collider2D").field("offset", &Collider2D::offset).field("isTrigger", &Collider2D::isTrigger);
    Class<BoxCollider2D>("BoxCollider2D").base<Collider2D>().field("size", &BoxCollider2D::size);
    Class<Rigidbody2D>("Rigidbody2D")
        .field("isKinematic", &Rigidbody2D::isKinematic)
        .field("gravityScale", &Rigidbody2D::gravityScale);
    Class<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("pressScale", &Button::pressScale)
        .method("Press", &Button::Press);
    return true;
  }();
  (void)done;
}

}  // namespace engine

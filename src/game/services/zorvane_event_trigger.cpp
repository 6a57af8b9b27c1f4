/*
 * Turns the engine's pointer callbacks into the matching bound events. Press and release write
 * their log line before invoking, so it precedes anything the callbacks log; clicks are not
 * logged.
 */
#include "game/services/zorvane_event_trigger.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"

namespace game {

void Zorvane_EventTrigger::OnPointerDown(const engine::PointerEvent&) {
  engine::Log::Info("You pressed down on " + gameObject().name);
  OnPress.Invoke();
}

void Zorvane_EventTrigger::OnPointerUp(const engine::PointerEvent&) {
  engine::Log::Info("You released on " + gameObject().name);
  OnRelease.Invoke();
}

void Zorvane_EventTrigger::OnPointerClick(const engine::PointerEvent&) { OnClick.Invoke(); }

}  // namespace game

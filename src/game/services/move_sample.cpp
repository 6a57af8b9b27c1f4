/*
 * Schedules both moves at the start, counted from the same moment: the first begins at 0.3 s and
 * lasts 1 s, so it ends about a second before the second begins at 2.3 s.
 */
#include "game/services/move_sample.h"

#include "engine/object/game_object.h"
#include "engine/tween/itween.h"

namespace game {

void MoveSample::Start() {
  After("ScaleIn", 0.3f, &MoveSample::ScaleIn);
  After("ScaleOut", 2.3f, &MoveSample::ScaleOut);
}

void MoveSample::ScaleIn() {
  CancelInvoke("ScaleIn");
  engine::iTween::MoveTo(gameObject(), transform().position() + engine::Vec3{10, 0, 0}, 1.0f);
}

void MoveSample::ScaleOut() {
  CancelInvoke("ScaleOut");
  engine::iTween::MoveTo(gameObject(), engine::iTween::Hash("x", 10, "easeType", "easeInOutExpo"));
}

}  // namespace game

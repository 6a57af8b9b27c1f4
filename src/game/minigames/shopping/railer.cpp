#include "game/minigames/shopping/railer.h"

#include "engine/object/game_object.h"
#include "engine/time/game_time.h"

namespace game {
namespace {
constexpr float kSameSquared = 1e-10f;  // a distance below 0.00001

bool Same(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < kSameSquared;
}
}  // namespace

void Railer::OnEnable() {
  // The belt starts at rest; enabling it again ends a move under way. The starting points are
  // taken as well, so that a move begun before the first frame starts where the belt is.
  initRail1Pos = Rail1toPosition = Rail1->transform().localPosition;
  initRail2Pos = Rail2toPosition = Rail2->transform().localPosition;
}

void Railer::Move(float space, float speedFactor) {
  speed = speedFactor;
  Rail1toPosition = Rail1->transform().localPosition + engine::Vec3(space, 0, 0);
  Rail2toPosition = Rail2->transform().localPosition + engine::Vec3(space, 0, 0);
}

void Railer::Update() {
  engine::GameObject& one = *Rail1;
  engine::GameObject& two = *Rail2;
  // Only the first segment's arrival ends a move; the second moves with the same progress.
  if (!Same(one.transform().localPosition, Rail1toPosition)) {
    const float k = engine::Clamp01(t);
    one.transform().localPosition = engine::Lerp(initRail1Pos, Rail1toPosition, k);
    two.transform().localPosition = engine::Lerp(initRail2Pos, Rail2toPosition, k);
    t += engine::Time::deltaTime() * 0.1f * speed;
  } else {
    initRail1Pos = one.transform().localPosition;
    initRail2Pos = two.transform().localPosition;
    t = 0;
  }
  Wrap(one, Rail1toPosition, two);
  Wrap(two, Rail2toPosition, one);
}

void Railer::Wrap(engine::GameObject& rail, engine::Vec3& toPosition, const engine::GameObject& other) {
  engine::Vec3& at = rail.transform().localPosition;
  if (at.x < ResetThreshold - 1 || t != 0) return;
  toPosition = engine::Vec3(ResetThreshold, toPosition.y, 0);
  at = toPosition;
  at = engine::Vec3(other.transform().localPosition.x - kSegmentLength, at.y, at.z);
  toPosition = at;
}

}  // namespace game

#pragma once
// Railer: the conveyor belt, two equal segments side by side along x. Move() slides both by a
// distance at a speed factor; while the belt rests, a segment that has run past ResetThreshold
// is put behind the other one, so the belt never ends.
#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class Railer : public engine::Component {
 public:
  static constexpr float kSegmentLength = 1241;  // local units

  engine::Ref<engine::GameObject> Rail1;
  engine::Ref<engine::GameObject> Rail2;
  float ResetThreshold = 0;  // local x from which a resting segment goes behind the other
  engine::Vec3 Rail1toPosition;
  engine::Vec3 Rail2toPosition;
  engine::Vec3 initRail1Pos;  // where the segments were when the current move began
  engine::Vec3 initRail2Pos;
  float speed = 2;  // a move lasts 1 / (0.1 * speed) seconds
  float t = 0;      // progress of the current move; exactly 0 while the belt rests

  void OnEnable() override;
  void Update() override;
  // Starts a move of both segments by `space` along x.
  void Move(float space, float speed);

 private:
  // Puts `rail` behind `other` when it rests at or past the threshold.
  void Wrap(engine::GameObject& rail, engine::Vec3& toPosition, const engine::GameObject& other);
};

}  // namespace game

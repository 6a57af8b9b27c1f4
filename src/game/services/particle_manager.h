#pragma once
// ParticleManager: the game-wide effects, shown for a limited time. The end of an effect belongs
// to the manager, not to the screen that asked for it, so it comes on time even when that screen
// is gone by then.
#include "engine/math/vec.h"
#include "engine/object/ref.h"
#include "game/core/singleton.h"

namespace game {

class ParticleManager : public Singleton<ParticleManager> {
 public:
  engine::Ref<engine::GameObject> Appreciation;
  engine::Ref<engine::GameObject> LevelCompleted;

  // With `instance`, shows a temporary copy at the top of the scene, destroyed after `lifetime`
  // seconds; otherwise moves the effect itself there, switches it on, and off again after
  // `lifetime` seconds. Nothing cancels an earlier showing's end.
  void ShowParticle(const engine::Ref<engine::GameObject>& current_particle, float lifetime, engine::Vec3 position,
                    bool instance);
};

}  // namespace game

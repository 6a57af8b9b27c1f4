/*
 * Shows an effect as a copy or as the original, then queues its end on the manager. The queued
 * step holds a Ref and looks the object up again, so an effect already gone is skipped.
 */
#include "game/services/particle_manager.h"

#include "engine/object/world.h"
#include "engine/scene/instantiate.h"

namespace game {

void ParticleManager::ShowParticle(const engine::Ref<engine::GameObject>& current_particle, float lifetime,
                                   engine::Vec3 position, bool instance) {
  engine::GameObject& effect = *current_particle;
  engine::Ref<engine::GameObject> shown;
  if (instance) {
    shown = engine::Instantiate(effect, position, engine::Vec3{}, nullptr);
    if (!shown) return;
    shown->SetActive(true);
  } else {
    effect.transform().SetPosition(position);
    effect.SetActive(true);
    shown = &effect;
  }
  // The wait is the manager's own: it ends with the manager's object, not with the caller.
  StartSequence(engine::Sequence().Wait(lifetime).Then([shown, instance] {
    engine::GameObject* object = shown.get();
    if (!object) return;
    if (instance) {
      engine::World::Current().Destroy(object);
    } else {
      // An original shown at 0 s and again at 2 s, each for 3 s, goes off at 3 s.
      object->SetActive(false);
    }
  }));
}

}  // namespace game

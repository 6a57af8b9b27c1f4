#pragma once
// A fixture for the shared services: the engine's render, tween and physics classes and the
// game's core and services classes registered, with pointer events installed.
#include <memory>

#include "engine/physics/physics.h"
#include "engine/render/render_classes.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweener.h"
#include "game/core/game_test.h"
#include "game/services/services_classes.h"

namespace gametest {

class ServicesTest : public GameTest {
 protected:
  ServicesTest() {
    engine::RegisterRenderClasses();
    engine::RegisterTweenClasses();
    engine::RegisterPhysicsClasses();
    game::RegisterServicesClasses();
    engine::InstallPhysics(world);
  }
};

// A picture-less sprite of a pixel size, at 100 pixels per unit.
inline std::shared_ptr<engine::Sprite> SpriteOfSize(float width, float height) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->pictureSize = sprite->rectSize = {width, height};
  return sprite;
}

}  // namespace gametest

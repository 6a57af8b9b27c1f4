/*
 * Builds the maps between world units and design pixels and picks the camera they come from.
 * MainView takes the map of the camera MainCameraOf finds, or DesignView without one, and both are
 * made by ViewOf. The point conversions apply WorldToScreen or its inverse to x and y, and treat z
 * apart as an offset from the camera.
 */
#include "engine/render/camera.h"

#include "engine/object/world.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {
constexpr float kDefaultSize = 3.6f;

Affine2D ViewOf(Vec2 centre, float orthographicSize) {
  // Size 3.6 gives 720 / 7.2 = 100 pixels per unit. A zero or negative size falls back to the
  // default, so the division never meets zero.
  const float ppu = orthographicSize > 0 ? kDesignHeight / (2 * orthographicSize) : kDesignHeight / (2 * kDefaultSize);
  // y flips: world y points up, screen y down.
  return {ppu, 0, 0, -ppu, kDesignWidth * 0.5f - centre.x * ppu, kDesignHeight * 0.5f + centre.y * ppu};
}
}  // namespace

Camera* MainCameraOf(const World& world) {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  world.WalkActive([&](GameObject& o) {
    for (Camera* c : o.GetComponents<Camera>()) {
      if (!c->isActiveAndEnabled()) continue;
      if (!first) first = c;
      // A tagged camera ends the walk at once; an untagged one is only remembered, as a tagged one
      // may still follow.
      if (o.tag == "MainCamera") {
        tagged = c;
        return false;
      }
    }
    return true;
  });
  return tagged ? tagged : first;
}

Camera* Camera::main() {
  World* world = World::CurrentOrNull();
  return world ? MainCameraOf(*world) : nullptr;
}

Affine2D Camera::WorldToScreen() const { return ViewOf(transform().position().xy(), orthographicSize); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 p = WorldToScreen().inverse().apply(screen.xy());
  return {p.x, p.y, transform().position().z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 p = WorldToScreen().apply(world.xy());
  return {p.x, p.y, world.z - transform().position().z};
}

Affine2D DesignView() { return ViewOf({0, 0}, kDefaultSize); }

Affine2D MainView(const World& world) {
  const Camera* camera = MainCameraOf(world);
  return camera ? camera->WorldToScreen() : DesignView();
}

}  // namespace engine

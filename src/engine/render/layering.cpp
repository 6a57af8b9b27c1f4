/*
 * Walks the active object tree and hands each object a Placement, from which sort keys and screen
 * transforms are made. Each placement starts as a copy of the parent's, so what a canvas changes
 * reaches its descendants but not its siblings. ObjectToScreen and ScreenToObject use the same
 * view in opposite directions.
 */
#include "engine/render/layering.h"

#include <cmath>

#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"

namespace engine {

DrawKey SpriteKey(const Placement& p, int sortingOrder) { return {p.overlay ? 1 : 0, sortingOrder, p.index, p.index}; }

DrawKey UiKey(const Placement& p) {
  if (!p.canvas) return SpriteKey(p, 0);
  // With the canvas's index as the group, its elements stay together: a sprite of equal order
  // sorts before or after them, never between.
  return {p.overlay ? 1 : 0, p.canvas->sortingOrder, p.canvasIndex, p.index};
}

void WalkPlacements(const World& world, const std::function<void(GameObject&, const Placement&)>& fn) {
  const Affine2D cameraView = MainView(world);
  const Affine2D designView = DesignView();
  int next = 0;
  // `rooted`: already below a canvas, whose outermost one fixed the render mode.
  std::function<void(GameObject&, Placement, bool)> walk = [&](GameObject& o, Placement p, bool rooted) {
    if (!o.activeSelf() || o.destroyPending()) return;
    // Numbered before the children are visited, so a parent sorts ahead of them; inactive subtrees
    // use up no numbers.
    p.index = next++;
    if (const Canvas* canvas = o.GetComponent<Canvas>()) {
      if (!rooted) {
        p.screenSpace = canvas->renderMode != RenderMode::WorldSpace;
        p.overlay = canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        p.view = p.screenSpace ? designView : cameraView;
      }
      // A nested canvas that does not override sorting leaves the ancestor's canvas and index in
      // place, so its UI sorts in that group.
      if (!rooted || canvas->overrideSorting) {
        p.canvas = canvas;
        p.canvasIndex = p.index;
      }
      // Once hidden, a subtree stays so: an enabled canvas inside a disabled one cannot show
      // itself again.
      p.hidden = p.hidden || !canvas->enabled();
      rooted = true;
    }
    fn(o, p);
    for (GameObject* child : o.transform().children()) walk(*child, p, rooted);
  };
  Placement top;
  top.view = cameraView;
  for (GameObject* root : world.roots()) walk(*root, top, false);
}

std::array<Vec2, 4> LocalCorners(Vec2 sizeUnits, Vec2 pivot, bool flipX, bool flipY) {
  // Size 2 x 1 with pivot 0 0 spans x 0..2; flipX makes that 0..-2, and the corners still name the
  // picture's own sides, so it comes out mirrored.
  float x0 = -pivot.x * sizeUnits.x, x1 = x0 + sizeUnits.x;
  float y0 = -pivot.y * sizeUnits.y, y1 = y0 + sizeUnits.y;
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    y0 = -y0;
    y1 = -y1;
  }
  return {Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}, Vec2{x0, y0}};
}

Affine2D ObjectToScreen(const GameObject& object, const Placement& p) {
  return p.view * object.transform().WorldMatrix();
}

bool ScreenToObject(const GameObject& object, const Placement& p, Vec2 screen, Vec2& local) {
  const Affine2D m = ObjectToScreen(object, p);
  // A determinant near zero, as from a zero scale, has no usable inverse; `local` is then left
  // untouched.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  local = m.inverse().apply(screen);
  return true;
}

}  // namespace engine

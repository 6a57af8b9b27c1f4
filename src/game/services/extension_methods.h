#pragma once
// Small operations the scenes and screens call on engine objects: tween restarts, one axis of a
// scale, sprite sizing through CustomSprite, and the camera zoom.
#include "engine/math/vec.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Transform;
class UITweener;
}  // namespace engine

namespace game {

class ExtensionMethods {
 public:
  // Back to the beginning, then forward; restarts a running tween.
  static void ResetAndPlay(engine::UITweener& tween);

  static void XScaleSetter(engine::Transform& transform, float x);
  static void YScaleSetter(engine::Transform& transform, float y);
  static float XScaleGetter(const engine::Transform& transform);
  static float YScaleGetter(const engine::Transform& transform);

  // Through the renderer's enabled CustomSprite; without one, an error line and no change.
  static void MakePixelPerfect(engine::SpriteRenderer& renderer);
  static void MakeCustomPixel(engine::SpriteRenderer& renderer, float width, float height);

  // Both put every active canvas into world space, so the UI follows the camera's view.
  static void ZoomIn(engine::Camera& camera, engine::Vec3 position, float size);
  static void ZoomOut(engine::Camera& camera);
};

}  // namespace game

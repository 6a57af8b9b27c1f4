/*
 * Passes small requests on to the component that does the work. Sprite sizing goes to the
 * CustomSprite beside the renderer; zooming goes to a CameraZoom on the camera, which ZoomIn adds
 * when there is none and ZoomOut expects to find. The zoom calls only set the goal and the
 * direction, and CameraZoom::Update then moves the camera frame by frame.
 */
#include "game/services/extension_methods.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweener.h"
#include "game/services/camera_zoom.h"
#include "game/services/custom_sprite.h"

namespace game {
namespace {

// A disabled CustomSprite counts as missing: both cases log the error and return null, which the
// callers take as nothing to do.
CustomSprite* EnabledCustomSprite(const engine::SpriteRenderer& renderer) {
  CustomSprite* custom = renderer.GetComponent<CustomSprite>();
  if (custom && custom->enabled()) return custom;
  engine::Log::Error("No Custom Sprite Component Found..");
  return nullptr;
}

void CanvasesToWorldSpace() {
  for (engine::Canvas* canvas : engine::World::Current().FindObjectsOfType<engine::Canvas>())
    canvas->renderMode = engine::RenderMode::WorldSpace;
}

}  // namespace

// The engine's restart turns the tween forward first, so one last played in reverse also starts
// again from its start value instead of finishing at once.
void ExtensionMethods::ResetAndPlay(engine::UITweener& tween) { engine::UITweener::ResetAndPlay(tween); }

void ExtensionMethods::XScaleSetter(engine::Transform& transform, float x) { transform.localScale.x = x; }
void ExtensionMethods::YScaleSetter(engine::Transform& transform, float y) { transform.localScale.y = y; }
float ExtensionMethods::XScaleGetter(const engine::Transform& transform) { return transform.localScale.x; }
float ExtensionMethods::YScaleGetter(const engine::Transform& transform) { return transform.localScale.y; }

void ExtensionMethods::MakePixelPerfect(engine::SpriteRenderer& renderer) {
  if (CustomSprite* custom = EnabledCustomSprite(renderer)) custom->PixelPerfect();
}

void ExtensionMethods::MakeCustomPixel(engine::SpriteRenderer& renderer, float width, float height) {
  if (CustomSprite* custom = EnabledCustomSprite(renderer)) {
    // CustomPixel reads the wanted size from this field, so it has to be stored first.
    custom->customPixelVector = {width, height};
    custom->CustomPixel();
  }
}

void ExtensionMethods::ZoomIn(engine::Camera& camera, engine::Vec3 position, float size) {
  CanvasesToWorldSpace();
  CameraZoom* zoom = camera.GetComponent<CameraZoom>();
  // A CameraZoom still there from an earlier zoom is reused, which keeps the home position and
  // size its Start recorded.
  if (!zoom) zoom = camera.gameObject().AddComponent<CameraZoom>();
  // The z must match kCameraZ in CameraZoom: Update writes that z and compares whole positions, so
  // with another z the camera would not count as arrived.
  zoom->toPosition = {position.x, position.y, -10};
  zoom->value = size;
  zoom->t = 0;
  zoom->doZoomIn = true;
}

void ExtensionMethods::ZoomOut(engine::Camera& camera) {
  CameraZoom* zoom = camera.GetComponent<CameraZoom>();
  // Checked before the canvases are touched, so a refused call changes nothing. CameraZoom removes
  // itself once home, so a repeated zoom-out after that ends here too.
  if (!zoom) {
    engine::Log::Error("ExtensionMethods.ZoomOut: the camera '" + camera.gameObject().Path() +
                       "' has not zoomed in; nothing to zoom out of");
    return;
  }
  CanvasesToWorldSpace();
  zoom->ZoomOut();
}

}  // namespace game

#include "game/services/camera_zoom.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/time/game_time.h"

namespace game {
namespace {
constexpr float kCameraZ = -10;
constexpr float kProgressPerSecond = 0.04f * 20;  // 1.25 s for a whole change
}  // namespace

void CameraZoom::Start() {
  cache_camera = GetComponent<engine::Camera>();
  initialvalue = cache_camera->orthographicSize;
  initialPos = transform().position();
  init_ortho = initialvalue;
  // The first movement starts where the camera stands, not at the origin, so a camera away from
  // the origin glides instead of jumping there.
  lastPosition = {initialPos.x, initialPos.y, kCameraZ};
}

void CameraZoom::Update() {
  const engine::Vec3 target = doZoomIn ? toPosition : initialPos;
  const float targetSize = doZoomIn ? value : initialvalue;
  const engine::Vec3 position = transform().position();
  if (!engine::ApproxEqual(position, target)) {
    const float f = engine::Clamp01(pos_t);
    transform().SetPosition(
        {engine::Lerp(lastPosition.x, target.x, f), engine::Lerp(lastPosition.y, target.y, f), kCameraZ});
    cache_camera->orthographicSize = engine::Lerp(init_ortho, targetSize, engine::Clamp01(t));
    const float step = engine::Time::deltaTime() * kProgressPerSecond;
    t += step;
    pos_t += step;
    engine::Log::Info("++++++++++");
    return;
  }
  engine::Log::Info("***********");
  lastPosition = {position.x, position.y, kCameraZ};
  init_ortho = cache_camera->orthographicSize;
  t = 0;
  pos_t = 0;
  if (!doZoomIn) gameObject().RemoveComponent(this);
}

void CameraZoom::ZoomIn() {
  t = 0;
  doZoomIn = true;
}

void CameraZoom::ZoomOut() {
  t = 0;
  doZoomIn = false;
}

}  // namespace game

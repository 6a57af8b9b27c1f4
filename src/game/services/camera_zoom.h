#pragma once
// CameraZoom: glides the camera towards a point while changing its orthographic size, and back
// to where it started; on the way back it removes itself once home. A change takes 1.25 s of
// game time.
#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"

namespace game {

class CameraZoom : public engine::Component {
 public:
  engine::Vec3 toPosition;  // where zooming in goes
  float value = 0;          // the size zooming in reaches
  engine::Vec3 initialPos;  // where the camera started: zooming out goes back there
  float initialvalue = 0;
  bool doZoomIn = false;
  float t = 0;      // progress of the size change
  float pos_t = 0;  // progress of the movement
  engine::Ref<engine::Camera> cache_camera;
  float init_ortho = 0;       // size at the start of the current change
  engine::Vec3 lastPosition;  // position at the start of the current movement

  void Start() override;
  void Update() override;

  void ZoomIn();
  void ZoomOut();
};

}  // namespace game

#pragma once
// Camera: the view of the world on the 1280 x 720 design screen. Orthographic: the screen is
// 2 x orthographicSize units high (3.6 shows 720 pixels, one unit per 100 pixels), centred on the
// camera's position. Its rotation is not used.
#include "engine/math/vec.h"
#include "engine/object/component.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  float orthographicSize = 3.6f;
  Color backgroundColor{0, 0, 0, 1};

  // The first active camera tagged "MainCamera", or else the first active camera; null if none.
  static Camera* main();

  // Screen points are design pixels (top left 0 0, y down); z is the distance from the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // World units to design pixels.
  Affine2D WorldToScreen() const;
};

Camera* MainCameraOf(const World& world);
// World units to design pixels as a camera at the origin with size 3.6 sees them: the view of
// screen-space canvases, and of the world when there is no camera.
Affine2D DesignView();
// The main camera's view, or the design view without one.
Affine2D MainView(const World& world);

}  // namespace engine

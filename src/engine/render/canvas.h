#pragma once
// Canvas: the root of a group of UI elements (images, texts) that draw together.
//
// Screen-space canvases stay put on the screen: what lies below them maps to the screen as a
// camera at the origin with the default size would show it, whatever the main camera does. A
// world-space canvas is seen through the main camera like any sprite.
#include "engine/object/component.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  // Overlay canvases draw after everything of the world, in this order among themselves; the
  // others draw among the world's sprites by it.
  int sortingOrder = 0;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // A canvas inside another one follows its parent's order unless it overrides it; the outermost
  // canvas decides the render mode.
  bool overrideSorting = false;
};

}  // namespace engine

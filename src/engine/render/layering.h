#pragma once
// Where each active object draws: through which view it reaches the screen and its place in the
// draw order. The draw list and the pointer hit test both read it, so a tap always lands on what
// is drawn on top.
//
// Draw order: everything below a screen-space overlay canvas comes after the rest of the world.
// Within each of these two layers, sprite renderers sort on their own sorting order, and UI
// elements (images, texts) sort as one group on their canvas's order; equal orders keep tree
// order (depth first, parents before children, siblings in order). Inside a canvas, UI keeps
// tree order.
#include <array>
#include <compare>
#include <functional>

#include "engine/math/vec.h"

namespace engine {

class Canvas;
class GameObject;
class World;

struct Placement {
  int index = 0;                   // depth-first position among active objects
  bool overlay = false;            // below a screen-space overlay canvas
  bool screenSpace = false;        // below a screen-space canvas: mapped through the design view
  bool hidden = false;             // below a switched-off canvas: its UI neither draws nor catches taps
  const Canvas* canvas = nullptr;  // the canvas whose order this object's UI follows
  int canvasIndex = 0;
  Affine2D view;  // world units -> design pixels
};

struct DrawKey {
  int layer = 0;  // 1 for overlay
  int order = 0;
  int group = 0;  // tree position of the sorting group (the renderer itself, or its canvas)
  int index = 0;  // tree position of the object
  auto operator<=>(const DrawKey&) const = default;
};

DrawKey SpriteKey(const Placement& p, int sortingOrder);
// UI outside any canvas sorts like a sprite of order 0.
DrawKey UiKey(const Placement& p);

// Calls fn for every object active in the hierarchy, in tree order.
void WalkPlacements(const World& world, const std::function<void(GameObject&, const Placement&)>& fn);

// A rectangle of `sizeUnits` around `pivot` (0..1 from the bottom left) in an object's own space,
// as the corners top left, top right, bottom right, bottom left of its picture; mirroring flips
// about the object's origin.
std::array<Vec2, 4> LocalCorners(Vec2 sizeUnits, Vec2 pivot, bool flipX = false, bool flipY = false);
// Object space -> design pixels.
Affine2D ObjectToScreen(const GameObject& object, const Placement& p);
// A design-pixel point in an object's own space; false when the object is squashed flat.
bool ScreenToObject(const GameObject& object, const Placement& p, Vec2 screen, Vec2& local);

}  // namespace engine

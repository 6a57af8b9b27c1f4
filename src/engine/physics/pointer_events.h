#pragma once
// Pointer events: each frame's fed pointer input becomes down, up, click and drag events for the
// object under the pointer.
//
// The object under a point is the topmost one, in draw order, that has an enabled collider
// containing the point or a raycast-target UI image covering it (so overlay UI is above the
// world). A press goes to the components of that object; up, drag and end of drag go to the
// object pressed, wherever the pointer is by then. A click is a press and release on the same
// object with no drag between: a drag starts once the pointer has moved more than
// kDragThreshold pixels from where it went down. An object without a Button of its own also
// passes down, up and click to the Button of its nearest parent that has one, so a tap on a
// button's picture or label presses the button.
#include "engine/math/vec.h"

namespace engine {

class GameObject;
class World;

constexpr float kDragThreshold = 5;  // design pixels

// The topmost object under a design-pixel point, or null.
GameObject* HitTest(Vec2 screen);
GameObject* HitTest(const World& world, Vec2 screen);
// Where to tap an object: the centre of its enabled collider, else of its image, else of its
// sprite, else its origin, in design pixels.
Vec2 ScreenCentreOf(const GameObject& object);

// Taps that end less than `seconds` of real time from now on `screen` or anything under it reach
// none of its objects' click handlers: a quick second tap meant for the screen before would
// otherwise press a button of a screen the player has not seen yet. Presses and releases are
// still heard. A later hold on the same screen replaces this one.
void HoldTapsOn(const GameObject& screen, double seconds);
// The next tap to end is not held back (a script pressing a named button means that button).
void LetNextTapThrough();

// The pointer step of a frame (InstallPhysics adds it).
void DispatchPointerEvents(World& world);
// Forgets a press in progress (a new world starts with none).
void ResetPointerEvents();

}  // namespace engine

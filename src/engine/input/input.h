#pragma once
// Input as the game reads it: the back key went down this frame, and the pointer. The front end
// (a window or a script) feeds raw presses; the engine turns them into pointer events at the
// start of the next frame.
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class World;

// One raw pointer change as fed, in design pixels.
struct PointerInput {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  Vec2 screen;
};

namespace Input {
// --- fed by the front end or a script (design pixels, top left 0 0) -----------------------------
void FeedBackKey();
void FeedPointerDown(Vec2 screen);
void FeedPointerMove(Vec2 screen);
void FeedPointerUp(Vec2 screen);

// --- read by the game ---------------------------------------------------------------------------
bool GetBackKeyDown();   // the back key (Escape, Android back) went down this frame
Vec2 pointerPosition();  // design pixels
bool pointerHeld();
// Clears everything (a new world starts with no input).
void Reset();

// --- used by the engine ---------------------------------------------------------------------------
// Hands what was fed since the last frame to each frame, at its input phase. Once per world; a
// world that gets it starts with no input.
void Install(World& world);
// Takes the fed input into the current frame (the installed hook does this).
void BeginFrame();
// This frame's pointer changes, in the order they were fed.
const std::vector<PointerInput>& pointerInputThisFrame();
}  // namespace Input

}  // namespace engine

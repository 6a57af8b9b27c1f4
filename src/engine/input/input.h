#pragma once
// Input as the game reads it: the back key went down this frame, and the pointer. The front end
// (a window or a script) feeds raw presses; the engine turns them into pointer events at the
// start of the next frame.
#include "engine/math/vec.h"

namespace engine {

namespace Input {
// --- fed by the front end or a script (design pixels, top left 0 0) -----------------------------
void FeedBackKey();
void FeedPointerDown(Vec2 screen);
void FeedPointerMove(Vec2 screen);
void FeedPointerUp(Vec2 screen);

// --- read by the game ---------------------------------------------------------------------------
bool GetBackKeyDown();       // the back key (Escape, Android back) went down this frame
Vec2 pointerPosition();      // design pixels
bool pointerHeld();
// Clears everything (a new world starts with no input).
void Reset();
}  // namespace Input

}  // namespace engine

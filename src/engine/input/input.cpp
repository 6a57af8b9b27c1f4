/*
 * Keeps one process-wide input state with two sides: the Feed functions collect into one, and
 * BeginFrame moves that into the other, which the readers see. What is fed during a frame
 * therefore stays invisible until the next BeginFrame, which Install hooks into a world's input
 * phase.
 */
#include "engine/input/input.h"

#include "engine/input/frame_hooks.h"
#include "engine/object/world.h"

namespace engine::Input {
namespace {
struct InputState {
  // Fed since the last frame began.
  bool backFed = false;
  std::vector<PointerInput> fed;
  // The current frame's view.
  bool backDown = false;
  std::vector<PointerInput> frame;
  Vec2 position;
  bool held = false;
  FrameHooks hooks;
};
InputState& state() {
  static InputState s;
  return s;
}
}  // namespace

void FeedBackKey() { state().backFed = true; }
void FeedPointerDown(Vec2 screen) { state().fed.push_back({PointerInput::Kind::Down, screen}); }
void FeedPointerMove(Vec2 screen) { state().fed.push_back({PointerInput::Kind::Move, screen}); }
void FeedPointerUp(Vec2 screen) { state().fed.push_back({PointerInput::Kind::Up, screen}); }

bool GetBackKeyDown() { return state().backDown; }
Vec2 pointerPosition() { return state().position; }
bool pointerHeld() { return state().held; }

void Reset() {
  InputState& s = state();
  s.backFed = s.backDown = s.held = false;
  s.fed.clear();
  s.frame.clear();
  s.position = {};
}

void BeginFrame() {
  InputState& s = state();
  s.backDown = s.backFed;
  s.backFed = false;
  // The swap reuses both buffers; fed then holds the previous frame's changes and has to be
  // cleared.
  s.frame.swap(s.fed);
  s.fed.clear();
  for (const PointerInput& p : s.frame) {
    s.position = p.screen;
    // A Down and an Up in the same frame leave held false, though both stay in the frame's list.
    if (p.kind == PointerInput::Kind::Down) s.held = true;
    if (p.kind == PointerInput::Kind::Up) s.held = false;
  }
}

const std::vector<PointerInput>& pointerInputThisFrame() { return state().frame; }

void Install(World& world) {
  // A repeated call for the same world skips Reset, so input already fed is kept.
  if (state().hooks.Install(world, {{FramePhase::Input, [] { BeginFrame(); }}})) Reset();
}

}  // namespace engine::Input

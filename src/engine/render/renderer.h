#pragma once
// Drawing a frame: the draw list of the world as it stands, handed to the front end in the draw
// phase of every frame, and screen captures served right after it.
#include <functional>

#include "engine/render/draw_list.h"

namespace engine {

class World;

// Every visible renderer in draw order (see layering.h): sprite renderers, UI images (a plain
// rectangle when the image has no sprite) and UI texts that are enabled on active objects, with
// something to show and alpha above 0. The clear colour is the main camera's background.
DrawList BuildDrawList(const World& world);

namespace Renderer {
// Receives the draw list in each frame's draw phase (the window's renderer); none in headless
// runs, which then build no list at all.
void SetDrawTarget(std::function<void(const DrawList&)> target);
// Adds the draw and after-draw (screen capture) steps to the world's frames; once per world.
void Install(World& world);
}  // namespace Renderer

}  // namespace engine

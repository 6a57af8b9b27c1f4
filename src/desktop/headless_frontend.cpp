#include "desktop/headless_frontend.h"

#include <SDL.h>

#include "engine/object/world.h"
#include "engine/render/renderer.h"

namespace desktop {

HeadlessFrontend::HeadlessFrontend(float frameSeconds, int drawThreads)
    : renderer_(engine::kDesignWidth, engine::kDesignHeight, drawThreads),
      frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0f / 60.0f) {
  // Nothing to show each frame: with no draw target the engine builds no list.
  engine::Renderer::SetDrawTarget(nullptr);
}

bool HeadlessFrontend::PollEvents() {
  // Only a quit matters without a window (an interrupt, the session ending).
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT) open = false;
  return open;
}

bool HeadlessFrontend::Capture(engine::Picture& out, std::string& error) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) {
    error = "no world to draw";
    return false;
  }
  renderer_.Draw(engine::BuildDrawList(*world));
  renderer_.ReadBack(out);
  return true;
}

}  // namespace desktop

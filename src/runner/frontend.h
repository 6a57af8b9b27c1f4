#pragma once
// What the application loop needs from the thing around it: a window on a desktop, or an
// offscreen picture when running headless. Nothing here knows SDL. A window shows every frame
// through the engine's draw target (engine/render/renderer.h); headless runs draw only in Capture.
#include <string>

#include "engine/image/picture.h"

namespace runner {

class Frontend {
 public:
  virtual ~Frontend() = default;

  // Headless runs draw only when a picture is asked for, and use fixed frames.
  virtual bool headless() const = 0;
  // Feeds the player's input to the engine. False when the window was closed.
  virtual bool PollEvents() = 0;
  // Real seconds the next frame lasts.
  virtual float NextFrameSeconds() = 0;
  // What the screen shows now, as a design-size picture (1280 x 720).
  virtual bool Capture(engine::Picture& out, std::string& error) = 0;
};

}  // namespace runner

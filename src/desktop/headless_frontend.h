#pragma once
// The game without a window: nothing is drawn until a picture is asked for (a script's shot, the
// game's screen capture); then the world's draw list is drawn into a picture of the design size
// in memory by our software renderer. Frames have a fixed length.
#include <memory>
#include <string>

#include "desktop/soft/soft_renderer.h"
#include "runner/frontend.h"

namespace desktop {

class HeadlessFrontend : public runner::Frontend {
 public:
  explicit HeadlessFrontend(float frameSeconds = 1.0f / 60.0f, int drawThreads = 0);

  bool headless() const override { return true; }
  bool PollEvents() override;
  float NextFrameSeconds() override { return frameSeconds_; }
  bool Capture(engine::Picture& out, std::string& error) override;

  // Draws a list into the picture (benchmarks draw lists of their own).
  void Draw(const engine::DrawList& list) { renderer_.Draw(list); }
  SoftRenderer& renderer() { return renderer_; }

 private:
  SoftRenderer renderer_;
  float frameSeconds_;
};

}  // namespace desktop

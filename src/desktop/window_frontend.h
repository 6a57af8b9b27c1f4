#pragma once
// The game in a desktop window: the design screen scaled to the window and letterboxed, drawn
// every frame; mouse and touch become pointer input, Escape and the Android back key the back
// key; closing the window quits.
#include <SDL.h>

#include <memory>
#include <string>

#include "desktop/draw_list_renderer.h"
#include "engine/render/draw_list.h"
#include "runner/frontend.h"
#include "runner/screen_fit.h"

namespace desktop {

class WindowFrontend : public runner::Frontend {
 public:
  // Null with the reason when no window can be opened.
  static std::unique_ptr<WindowFrontend> Open(std::string& error);
  ~WindowFrontend() override;

  bool headless() const override { return false; }
  bool PollEvents() override;
  float NextFrameSeconds() override;
  // Draws the frame last shown again at the design size and reads it back.
  bool Capture(engine::Picture& out, std::string& error) override;

  // Shows one frame (the engine's draw target).
  void Present(const engine::DrawList& list);

 private:
  WindowFrontend() = default;
  runner::ScreenFit Fit() const;
  engine::Vec2 ToDesign(float windowX, float windowY) const;
  void Feed(Uint32 type, engine::Vec2 design);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* captureTarget_ = nullptr;
  std::unique_ptr<DrawListRenderer> draw_;
  engine::DrawList last_;
  Uint64 lastTick_ = 0;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace desktop

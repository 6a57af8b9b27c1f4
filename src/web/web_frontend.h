#pragma once
// The game in a browser page: the design screen letterboxed in the page's canvas at the device's
// pixel ratio, drawn by our own renderer (no WebGL) and handed to the canvas a changed patch at a
// time; mouse and touch become pointer input, Escape and the browser's back gesture the back
// key. Frames are paced by the browser (requestAnimationFrame): the page calls the game once for
// each, so a hidden tab, which gets none, draws nothing and the game waits.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/soft/soft_renderer.h"
#include "desktop/soft/soft_under.h"
#include "engine/render/draw_list.h"
#include "runner/frontend.h"
#include "runner/screen_fit.h"

namespace web {

class WebFrontend : public runner::Frontend {
 public:
  // Null with the reason when the canvas cannot be used.
  static std::unique_ptr<WebFrontend> Open(std::string& error);
  ~WebFrontend() override;

  bool headless() const override { return false; }
  bool PollEvents() override;
  float NextFrameSeconds() override;
  bool Capture(engine::Picture& out, std::string& error) override;

  // Shows one frame (the engine's draw target).
  void Present(const engine::DrawList& list);
  // Frames put on the canvas so far.
  long framesShown() const { return framesShown_; }

 private:
  WebFrontend();
  // Follows the page's size and pixel ratio; true when the canvas changed.
  bool FollowPageSize();
  engine::Vec2 ToDesign(float windowX, float windowY) const;
  void Feed(Uint32 type, engine::Vec2 design);
  void Handle(const SDL_Event& e);
  // Sends the patch of the frame's pixels to the canvas at (x, y) of the picture's area.
  void Show(int x, int y, int w, int h);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<desktop::SoftRenderer> soft_;  // made with the first frame, for the canvas's size
  engine::DrawList drawn_;
  desktop::UnderPolicy under_;  // when the patches start from soft_'s kept bottom picture
  bool kept_ = false;           // soft_ holds drawn_ at the canvas's size
  bool wholeCanvas_ = true;
  int cssWidth_ = 0, cssHeight_ = 0;      // the page's size in CSS pixels
  int pixelWidth_ = 0, pixelHeight_ = 0;  // the canvas's own pixels
  runner::ScreenFit fit_;
  std::vector<std::uint32_t> staging_;  // a patch as the canvas takes it (RGBA bytes)
  double lastFrame_ = 0;                // when the last frame began (ms), 0 for none or after the tab was hidden
  long framesShown_ = 0;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace web

#pragma once
// The game in a desktop window: the design screen scaled to the window and letterboxed, drawn
// every frame; mouse and touch become pointer input, Escape and the Android back key the back
// key; closing the window quits. The loop is held near 60 frames a second where the display does
// not pace it, a minimised or hidden window draws nothing and the game waits, F11 and Alt+Enter
// switch full screen, and a resized window keeps the screen's shape. What draws into the window
// is a painter (window_painter.h), chosen with the first frame.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/window_painter.h"
#include "engine/render/draw_list.h"
#include "runner/frame_pacer.h"
#include "runner/frontend.h"
#include "runner/screen_fit.h"

namespace desktop {

class WindowFrontend : public runner::Frontend {
 public:
  // Null with the reason when no window can be opened. The icon is a picture file (a missing one
  // leaves the system's icon). The renderer is made with the first frame, while that frame's
  // pictures are decoded, and the window shows from that frame on.
  static std::unique_ptr<WindowFrontend> Open(const std::filesystem::path& icon, std::string& error);
  ~WindowFrontend() override;

  bool headless() const override { return false; }
  bool PollEvents() override;
  float NextFrameSeconds() override;
  // Draws the frame last shown again at the design size and reads it back.
  bool Capture(engine::Picture& out, std::string& error) override;

  // Shows one frame (the engine's draw target).
  void Present(const engine::DrawList& list);
  // No painter could be made for the window (logged): the game cannot be shown and ends.
  bool failed() const { return failed_; }

 private:
  WindowFrontend() = default;
  // Makes the painter, the first frame's pictures decoding meanwhile; false when none can be made.
  bool StartDrawing(const engine::DrawList& first);
  // The window's size in output pixels.
  void OutputSize(int& w, int& h) const;
  engine::Vec2 ToDesign(float windowX, float windowY) const;
  void Feed(Uint32 type, engine::Vec2 design);
  // False when the window was closed.
  bool Handle(const SDL_Event& e);
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void ToggleFullScreen();
  // The size the window really has on the display, in points: a full-screen request that no window
  // manager carried out leaves SDL believing the window covers the screen while it does not.
  void RealSize(int& w, int& h) const;
  // Makes SDL's idea of the window's size the real one, so that every frame is drawn, letterboxed,
  // to the pixels the window has.
  void FollowRealSize();
  bool Hidden() const;

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowPainter> painter_;  // made with the first frame
  Uint64 lastTick_ = 0;
  runner::FramePacer pacer_;
  Uint64 opened_ = 0;
  long framesShown_ = 0;
  runner::WindowSize windowed_{};  // the last size the player gave the window
  // Full screen made by hand, a borderless window over the display, where no window manager
  // carries out the request; where the window was before.
  bool coveringByHand_ = false;
  SDL_Point windowedAt_{};
  bool failed_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace desktop

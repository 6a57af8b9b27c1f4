#pragma once
// The window's picture drawn by an SDL renderer (OpenGL, or SDL's own software renderer): the
// last frame is kept in a texture at the window's size (kept_frame.h), brought up to date by
// redrawing what changed and copied into the window whole; a capture draws the frame last shown
// again into a texture of the design size of its own and reads that back.
#include <SDL.h>

#include <memory>
#include <string>

#include "desktop/sdl_painter/draw_list_renderer.h"
#include "desktop/sdl_painter/kept_frame.h"
#include "desktop/window_painter.h"
#include "engine/render/draw_list.h"

namespace desktop {

class SdlPainter : public WindowPainter {
 public:
  // Takes `renderer`, made for the window, and destroys it with itself.
  SdlPainter(SDL_Renderer* renderer, float svgScale);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void Present(const engine::DrawList& list) override;
  bool Capture(engine::Picture& out, std::string& error) override;
  // Lost render targets make the kept frame draw whole; the window's own pixels are the
  // renderer's business (each frame is copied into it whole).
  void Forget(Lost what) override {
    if (what == Lost::RenderTargets) frame_->Forget();
  }
  void Take(PictureDecoding& decoding) override { draw_->textures().Take(decoding); }
  void OutputSize(int& width, int& height) const override;

 private:
  SDL_Renderer* renderer_;
  std::unique_ptr<DrawListRenderer> draw_;
  std::unique_ptr<KeptFrame> frame_;
  SDL_Texture* captureTarget_ = nullptr;
  engine::DrawList last_;  // the frame last shown, for a capture
};

}  // namespace desktop

/*
 * Shows draw lists in the window and reads the last one back on request. Presenting fits the
 * design area to the output size, updates the kept frame, clears the window to black and copies
 * the frame in, or draws straight into the window when there is no frame. The list is then stored,
 * and a capture draws from that copy, not from the window's pixels.
 */
#include "desktop/sdl_painter/sdl_painter.h"

#include <cmath>

#include "runner/screen_fit.h"

namespace desktop {

SdlPainter::SdlPainter(SDL_Renderer* renderer, float svgScale)
    : renderer_(renderer),
      draw_(std::make_unique<DrawListRenderer>(renderer, svgScale)),
      frame_(std::make_unique<KeptFrame>(renderer, *draw_)) {}

SdlPainter::~SdlPainter() {
  // The textures go before the renderer that made them.
  frame_.reset();
  // The kept frame holds a reference to this object, so it is destroyed first.
  draw_.reset();
  if (captureTarget_) SDL_DestroyTexture(captureTarget_);
  SDL_DestroyRenderer(renderer_);
}

void SdlPainter::OutputSize(int& width, int& height) const {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
    SDL_GetWindowSizeInPixels(SDL_RenderGetWindow(renderer_), &width, &height);
}

void SdlPainter::Present(const engine::DrawList& list) {
  int w = 0, h = 0;
  OutputSize(w, h);
  const runner::ScreenFit fit = runner::ScreenFit::For(w, h);
  const SDL_Rect area{static_cast<int>(std::lround(fit.x)), static_cast<int>(std::lround(fit.y)),
                      static_cast<int>(std::lround(fit.width())), static_cast<int>(std::lround(fit.height()))};
  SDL_SetRenderTarget(renderer_, nullptr);
  const bool kept = frame_->Update(list, area.w, area.h, fit.scale);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (kept) {
    SDL_RenderCopy(renderer_, frame_->texture(), nullptr, &area);
  } else {
    // No room for a kept frame: the whole screen straight into the window.
    SDL_RenderSetViewport(renderer_, &area);
    // The clip counts from the viewport's corner, hence 0, 0. While one is set, drawing also skips
    // the items wholly outside it.
    const SDL_Rect clip{0, 0, area.w, area.h};
    SDL_RenderSetClipRect(renderer_, &clip);
    draw_->Draw(list, fit.scale);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  SDL_RenderPresent(renderer_);
  last_ = list;
}

bool SdlPainter::Capture(engine::Picture& out, std::string& error) {
  if (!captureTarget_) {
    captureTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                       engine::kDesignWidth, engine::kDesignHeight);
    if (!captureTarget_) {
      error = std::string("cannot make a picture to capture into: ") + SDL_GetError();
      return false;
    }
  }
  SDL_SetRenderTarget(renderer_, captureTarget_);
  // The target has the design size, so scale 1 fills it exactly and the picture's size does not
  // depend on the window's.
  draw_->Draw(last_, 1);
  const bool ok = ReadPixels(renderer_, engine::kDesignWidth, engine::kDesignHeight, out, error);
  SDL_SetRenderTarget(renderer_, nullptr);
  return ok;
}

}  // namespace desktop

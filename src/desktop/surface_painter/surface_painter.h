#pragma once
// The window's picture drawn by our own renderer (soft/soft_renderer.h) into the window's own
// pixels, for a window without a graphics card: the last frame is kept at the window's size, each
// new frame redraws only the parts of the screen that changed (runner/changed_areas.h), and only
// those parts go to the display. An idle screen with a few small animations costs a few small
// patches a frame, a still one nothing but the comparison. What lies under the moving items (the
// items below the first that changed) is composed once and kept: the patches start from it and
// draw only the items from there up, straight into the window's own pixels where the formats
// agree.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/soft/soft_renderer.h"
#include "desktop/soft/soft_under.h"
#include "desktop/window_painter.h"
#include "engine/image/picture.h"
#include "engine/render/draw_list.h"

namespace desktop {

class SurfacePainter : public WindowPainter {
 public:
  // Null with the reason when the window has no pixels of its own to draw into. Vector pictures
  // are first rasterised at `rasterScale` times their pixel size; `threads` draw (0: one per
  // processor, at most 8).
  static std::unique_ptr<SurfacePainter> Open(SDL_Window* window, float rasterScale, std::string& error,
                                              int threads = 0);
  ~SurfacePainter() override;
  SurfacePainter(const SurfacePainter&) = delete;
  SurfacePainter& operator=(const SurfacePainter&) = delete;

  void Present(const engine::DrawList& list) override;
  // Never fails: the frame is drawn again at the design size in our own pixels.
  bool Capture(engine::Picture& out, std::string& error) override;
  // Lost window pixels (uncovered, or made anew) send the next frame to the window whole; render
  // targets are an SDL renderer's and none are drawn into here.
  void Forget(Lost what) override {
    if (what == Lost::WindowPixels) wholeWindow_ = true;
  }
  // Keeps the pictures decoded for the first frame (see SoftRenderer::Take).
  void Take(PictureDecoding& decoding) override { soft_.Take(decoding); }
  void OutputSize(int& width, int& height) const override { SDL_GetWindowSizeInPixels(window_, &width, &height); }
  // How many items the kept bottom picture holds (0: none).
  std::size_t keptUnder() const { return soft_.underCount(); }
  // How many pixels the last frame drew (the whole picture, or its patches).
  long long redrawnPixels() const { return redrawnPixels_; }
  int threads() const { return soft_.threads(); }

  // Patches of fewer pixels than this in all are drawn on one thread: for the few small
  // animations of an idle screen, waking the other threads costs more processor time than they
  // save (bench_draw's BM_IdleTitlePatches). A new screen or a busy one shares out over them all,
  // so that its frame stays short.
  static constexpr int kOneThreadPixels = engine::kDesignWidth * engine::kDesignHeight / 2;
  // Pictures kept, those on show counted, at most: vector pictures come back from the user's
  // picture cache quickly, so few need keeping, but an idle screen's own pictures that show now
  // and then (the title's blinks and smiles, about 23 MB with the rest of its pictures) must fit,
  // or each would be read back from the cache every time it shows. The screens with the most
  // pictures show more than this on their own, so the window's peak does not grow by it.
  static constexpr std::size_t kKeepPictureBytes = 24u << 20;

 private:
  SurfacePainter(SDL_Window* window, float rasterScale, int threads);
  // `soft_`'s pixels as a surface in a format the window's copies without converting.
  SDL_Surface* Canvas(const SDL_Surface& window);

  SDL_Window* window_;
  SoftRenderer soft_;
  SDL_Surface* canvas_ = nullptr;
  engine::DrawList drawn_;  // what `soft_`'s pixels show, when `kept_`
  UnderPolicy under_;       // when the patches start from `soft_`'s kept bottom picture
  long long redrawnPixels_ = 0;
  // The frames since the last whole one went straight into the window's pixels, where formats
  // agree: `soft_`'s own picture still shows an older frame.
  bool canvasStale_ = false;
  bool kept_ = false;
  bool wholeWindow_ = true;
  const SDL_Surface* shownOn_ = nullptr;  // the window's pixels last drawn into
  int shownWidth_ = 0, shownHeight_ = 0;
};

}  // namespace desktop

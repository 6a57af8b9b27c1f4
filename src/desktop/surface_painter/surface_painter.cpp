/*
 * Draws each frame's list in software and brings it to the window's own pixels. Present compares
 * the new list with the one last shown, redraws only the patches that differ, and writes them
 * either straight into the window or into the renderer's picture, which is then blitted. Three
 * flags carry state between calls: whether there is a frame to compare with, whether the
 * renderer's picture lags behind the window, and whether the whole window must go out. Capture
 * reads the renderer's picture, so it first brings a lagging or differently sized one up to date.
 */
#include "desktop/surface_painter/surface_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/log.h"
#include "runner/changed_areas.h"
#include "runner/screen_fit.h"

namespace desktop {

std::unique_ptr<SurfacePainter> SurfacePainter::Open(SDL_Window* window, float rasterScale, std::string& error,
                                                     int threads) {
  // Asked for only as a probe: SDL owns the returned surface, so it is not freed here, and Present
  // fetches it anew for each frame.
  if (!SDL_GetWindowSurface(window)) {
    error = std::string("the window has no pixels to draw into: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SurfacePainter>(new SurfacePainter(window, rasterScale, threads));
}

SurfacePainter::SurfacePainter(SDL_Window* window, float rasterScale, int threads)
    : window_(window),
      soft_(engine::kDesignWidth, engine::kDesignHeight,
            {.threads = threads, .rasterScale = rasterScale, .keepPictureBytes = kKeepPictureBytes}) {}

SurfacePainter::~SurfacePainter() {
  // The canvas only borrows the renderer's pixels, so it goes first, while `soft_` still holds
  // them; freeing it leaves those pixels alone.
  if (canvas_) SDL_FreeSurface(canvas_);
}

SDL_Surface* SurfacePainter::Canvas(const SDL_Surface& window) {
  // Our pixels are 0xFFRRGGBB: the same as a window's of either format below, copied row by row.
  const Uint32 want =
      window.format->format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  // The canvas wraps the renderer's memory without copying it. A resize can move that memory or
  // change its shape, so a wrapper that no longer matches is made again instead of reading old
  // addresses.
  if (canvas_ && (canvas_->pixels != soft_.data() || canvas_->w != soft_.width() || canvas_->h != soft_.height() ||
                  canvas_->format->format != want)) {
    SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
  }
  if (!canvas_) {
    canvas_ =
        SDL_CreateRGBSurfaceWithFormatFrom(soft_.data(), soft_.width(), soft_.height(), 32, soft_.width() * 4, want);
    // SDL turns blending on for surfaces with an alpha channel; without it the blit is a plain
    // copy.
    if (canvas_) SDL_SetSurfaceBlendMode(canvas_, SDL_BLENDMODE_NONE);
  }
  return canvas_;
}

void SurfacePainter::Present(const engine::DrawList& list) {
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (!window) {
    engine::Log::Warning(std::string("window: no pixels to draw into: ") + SDL_GetError());
    return;
  }
  const runner::ScreenFit fit = runner::ScreenFit::For(window->w, window->h);
  const SDL_Rect area{static_cast<int>(std::lround(fit.x)), static_cast<int>(std::lround(fit.y)),
                      static_cast<int>(std::lround(fit.width())), static_cast<int>(std::lround(fit.height()))};
  if (area.w <= 0 || area.h <= 0) return;

  // Redraw what changed, or everything at a new size.
  std::vector<SDL_Rect> changed;
  std::vector<PixelArea> patches;
  long long pixels = 0;
  const bool whole = !kept_ || soft_.width() != area.w || soft_.height() != area.h || soft_.scale() != fit.scale;
  if (whole) {
    soft_.Resize(area.w, area.h, fit.scale);
    soft_.Draw(list);
    canvasStale_ = false;
    wholeWindow_ = true;
  } else {
    const runner::DrawnBox drawnBox = [this, &fit](const engine::DrawItem& item, runner::Area& box) {
      return DrawnBox(soft_, item, fit.scale, box);
    };
    // Compared in design units and then widened to whole pixels: at scale 1.5 an area from 10.2 to
    // 20.5 spans 15.3 to 30.75, so pixels 15 up to 31 are redrawn.
    for (const runner::Area& a : runner::ChangedAreas(drawn_, list, drawnBox)) {
      // Whole pixels that cover the area.
      const PixelArea p{static_cast<int>(std::floor(a.left * fit.scale)),
                        static_cast<int>(std::floor(a.top * fit.scale)),
                        std::min(area.w, static_cast<int>(std::ceil(a.right * fit.scale))),
                        std::min(area.h, static_cast<int>(std::ceil(a.bottom * fit.scale)))};
      if (p.width() <= 0 || p.height() <= 0) continue;
      patches.push_back(p);
      pixels += static_cast<long long>(p.width()) * p.height();
      changed.push_back({p.left, p.top, p.width(), p.height()});
    }
  }
  redrawnPixels_ = whole ? static_cast<long long>(area.w) * area.h : pixels;

  // Then hand the display what changed, or the whole window with its bars when its pixels are
  // new or were uncovered.
  if (window != shownOn_ || window->w != shownWidth_ || window->h != shownHeight_) wholeWindow_ = true;
  SDL_Surface* canvas = Canvas(*window);
  if (!canvas) {
    engine::Log::Warning(std::string("window: cannot show the picture: ") + SDL_GetError());
    return;
  }
  // DrawInto takes its row length in 32-bit pixels, so the pitch must divide by 4: 4000 bytes a
  // row become 1000 pixels.
  const bool direct =
      canvas->format->format == window->format->format && SDL_MUSTLOCK(window) == 0 && window->pitch % 4 == 0;
  if (!whole && !patches.empty()) {
    std::vector<PixelArea> fromClear;
    // `drawn_` must still be the previous frame here. Patches put into `fromClear` are drawn with
    // 0 kept items under them, the others on top of `under` items.
    const std::size_t under =
        under_.Choose(soft_, drawn_, list, patches, fromClear, pixels, kOneThreadPixels, fit.scale);
    if (direct && !wholeWindow_) {
      // The patches straight into the window's own pixels; our picture keeps the frame before.
      auto* origin = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(window->pixels) +
                                                      static_cast<std::size_t>(area.y) * window->pitch) +
                     area.x;
      if (!patches.empty()) soft_.DrawInto(origin, window->pitch / 4, list, patches, kOneThreadPixels, under);
      if (!fromClear.empty()) soft_.DrawInto(origin, window->pitch / 4, list, fromClear, kOneThreadPixels, 0);
      canvasStale_ = true;
      drawn_ = list;
      // From picture coordinates to window coordinates, past the bars.
      for (SDL_Rect& r : changed) r = {r.x + area.x, r.y + area.y, r.w, r.h};
      SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
      return;
    }
    if (canvasStale_) {
      // Our picture missed the frames drawn into the window: all of it again.
      soft_.Draw(list);
      canvasStale_ = false;
      wholeWindow_ = true;
    } else {
      if (!patches.empty()) soft_.Draw(list, patches, kOneThreadPixels, under);
      if (!fromClear.empty()) soft_.Draw(list, fromClear, kOneThreadPixels, 0);
    }
  } else if (wholeWindow_ && canvasStale_) {
    soft_.Draw(list);
    canvasStale_ = false;
  }
  drawn_ = list;
  kept_ = true;

  if (wholeWindow_) {
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    // A copy, since SDL writes the clipped rectangle back into the one it is given.
    SDL_Rect to = area;
    SDL_BlitSurface(canvas, nullptr, window, &to);
    SDL_UpdateWindowSurface(window_);
    wholeWindow_ = false;
    shownOn_ = window;
    shownWidth_ = window->w;
    shownHeight_ = window->h;
    return;
  }
  if (changed.empty()) return;
  for (SDL_Rect& r : changed) {
    SDL_Rect to{r.x + area.x, r.y + area.y, r.w, r.h};
    SDL_BlitSurface(canvas, &r, window, &to);
    // The blit needed the place in the picture; the update below needs the place in the window.
    r = to;
  }
  SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
}

bool SurfacePainter::Capture(engine::Picture& out, std::string& /*error*/) {
  if (!kept_ || canvasStale_ || soft_.width() != engine::kDesignWidth || soft_.height() != engine::kDesignHeight ||
      soft_.scale() != 1) {
    // The window is another size: the frame again at the design size, in the same pixels. The
    // next frame is then drawn whole at the window's size.
    soft_.Resize(engine::kDesignWidth, engine::kDesignHeight, 1);
    // `drawn_` is the frame last shown, also when it went straight into the window, so the capture
    // matches the screen.
    soft_.Draw(drawn_);
    kept_ = true;
    canvasStale_ = false;
  }
  soft_.ReadBack(out);
  return true;
}

}  // namespace desktop

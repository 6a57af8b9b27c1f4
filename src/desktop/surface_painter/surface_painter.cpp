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
namespace {

// The box (design pixels) an upright sprite item may draw in, from where its picture is not clear,
// with a pixel of the picture at `scale` pixels per design pixel around it (a pixel takes the
// texels around its centre); false for its quad's box. A turned item keeps its quad's box: its
// pixels may round differently where a patch's edge cuts through it.
bool DrawnBox(const SoftRenderer& soft, const engine::DrawItem& item, float scale, runner::Area& box) {
  const engine::Vec2* c = item.corners;
  if (c[0].y != c[1].y || c[3].y != c[2].y || c[0].x != c[3].x || c[1].x != c[2].x) return false;
  engine::Vec2 from, to;
  if (!soft.ShownPart(item, from, to)) return false;
  if (to.x <= from.x || to.y <= from.y) {
    box = {};
    return true;
  }
  // The quad's point at fractions (x, y) of its edges; the box of a part's four corners holds all
  // of it.
  const auto at = [&](float x, float y) {
    return c[0] + (c[1] - c[0]) * x + (c[3] - c[0]) * y + (c[0] - c[1] + c[2] - c[3]) * (x * y);
  };
  const engine::Vec2 p[4] = {at(from.x, from.y), at(to.x, from.y), at(to.x, to.y), at(from.x, to.y)};
  box = {p[0].x, p[0].y, p[0].x, p[0].y};
  for (const engine::Vec2& q : p) {
    box.left = std::min(box.left, q.x);
    box.top = std::min(box.top, q.y);
    box.right = std::max(box.right, q.x);
    box.bottom = std::max(box.bottom, q.y);
  }
  const float pixel = scale > 0 ? 1 / scale : 1;
  box = {box.left - pixel, box.top - pixel, box.right + pixel, box.bottom + pixel};
  return true;
}

// Whether `item` may draw inside `patch` (in pixels of a picture at `scale` pixels per design
// pixel): its drawn box, with room for smoothed edges and for letters standing outside their box.
bool DrawsInside(const SoftRenderer& soft, const engine::DrawItem& item, const PixelArea& p, float scale) {
  if (item.color.a <= 0) return false;
  runner::Area box;
  if (!DrawnBox(soft, item, scale, box)) {
    const engine::QuadBox quad = engine::BoxOf(item);
    box = {quad.left, quad.top, quad.right, quad.bottom};
  } else if (box.width() <= 0 || box.height() <= 0) {
    return false;
  }
  const float margin =
      2 + (item.kind == engine::DrawItem::Kind::Text ? item.fontSize * 0.5f + static_cast<float>(item.outline) : 0);
  return (box.left - margin) * scale < static_cast<float>(p.right) &&
         (box.right + margin) * scale > static_cast<float>(p.left) &&
         (box.top - margin) * scale < static_cast<float>(p.bottom) &&
         (box.bottom + margin) * scale > static_cast<float>(p.top);
}

// Whether any of the items [from, to) of `list` may draw inside one of `patches`.
bool DrawsInside(const SoftRenderer& soft, const engine::DrawList& list, std::size_t from, std::size_t to,
                 const std::vector<PixelArea>& patches, float scale) {
  for (std::size_t i = from; i < std::min(to, list.items.size()); ++i)
    for (const PixelArea& p : patches)
      if (DrawsInside(soft, list.items[i], p, scale)) return true;
  return false;
}

}  // namespace

std::unique_ptr<SurfacePainter> SurfacePainter::Open(SDL_Window* window, float rasterScale, std::string& error) {
  if (!SDL_GetWindowSurface(window)) {
    error = std::string("the window has no pixels to draw into: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SurfacePainter>(new SurfacePainter(window, rasterScale));
}

SurfacePainter::SurfacePainter(SDL_Window* window, float rasterScale)
    : window_(window),
      soft_(engine::kDesignWidth, engine::kDesignHeight,
            {.rasterScale = rasterScale, .keepPictureBytes = kKeepPictureBytes}) {}

SurfacePainter::~SurfacePainter() {
  if (canvas_) SDL_FreeSurface(canvas_);
}

SDL_Surface* SurfacePainter::Canvas(const SDL_Surface& window) {
  // Our pixels are 0xFFRRGGBB: the same as a window's of either format below, copied row by row.
  const Uint32 want =
      window.format->format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  if (canvas_ && (canvas_->pixels != soft_.data() || canvas_->w != soft_.width() || canvas_->h != soft_.height() ||
                  canvas_->format->format != want)) {
    SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
  }
  if (!canvas_) {
    canvas_ =
        SDL_CreateRGBSurfaceWithFormatFrom(soft_.data(), soft_.width(), soft_.height(), 32, soft_.width() * 4, want);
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
  const bool direct =
      canvas->format->format == window->format->format && SDL_MUSTLOCK(window) == 0 && window->pitch % 4 == 0;
  if (!whole && !patches.empty()) {
    std::vector<PixelArea> fromClear;
    const std::size_t under = Under(list, patches, fromClear, pixels, fit.scale);
    if (direct && !wholeWindow_) {
      // The patches straight into the window's own pixels; our picture keeps the frame before.
      auto* origin = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(window->pixels) +
                                                      static_cast<std::size_t>(area.y) * window->pitch) +
                     area.x;
      if (!patches.empty()) soft_.DrawInto(origin, window->pitch / 4, list, patches, kOneThreadPixels, under);
      if (!fromClear.empty()) soft_.DrawInto(origin, window->pitch / 4, list, fromClear, kOneThreadPixels, 0);
      canvasStale_ = true;
      drawn_ = list;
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
    r = to;
  }
  SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
}

std::size_t SurfacePainter::Under(const engine::DrawList& list, std::vector<PixelArea>& patches,
                                  std::vector<PixelArea>& fromClear, long long patchPixels, float scale) {
  fromClear.clear();
  const std::size_t same = runner::SameItemsBelow(drawn_, list);
  const std::size_t kept = soft_.underCount();
  // The kept bottom still holds in a patch where none of the items it took in draws differently
  // now: a blink below the moving items changes the picture only around the eyes, and the patches
  // elsewhere still start from it; those where it does not hold start from the clear colour.
  std::vector<PixelArea> held;
  long long heldPixels = 0;
  if (kept > 0 && kept <= list.items.size() && kept <= under_.items.size() && under_.clear == list.clear) {
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < kept; ++i) {
      const engine::DrawItem &was = under_.items[i], &is = list.items[i];
      if (!runner::SameItem(was, is) && !(was.color.a <= 0 && is.color.a <= 0)) changed.push_back(i);
    }
    for (const PixelArea& p : patches) {
      bool holds = true;
      for (std::size_t i : changed)
        if (DrawsInside(soft_, under_.items[i], p, scale) || DrawsInside(soft_, list.items[i], p, scale)) {
          holds = false;
          break;
        }
      if (holds) {
        held.push_back(p);
        heldPixels += static_cast<long long>(p.width()) * p.height();
      } else {
        fromClear.push_back(p);
      }
    }
  }
  const bool keptHolds = !held.empty();
  const auto split = [&] {
    patches = held;
    return kept;
  };
  // A busy screen, or a frame where most of the screen changed (a large picture coming or going),
  // starts from the kept bottom where it still holds, but composes none: what changes there
  // changes everywhere.
  if (patchPixels >= kOneThreadPixels) {
    if (keptHolds) return split();
    fromClear.clear();
    return 0;
  }
  // Patches the kept bottom does not hold for, frame after frame (something low down moved and
  // stays moved, under the moving items), call for a bottom composed again, as does a frame where
  // it holds for none or for less than the rest.
  clearFrames_ = fromClear.empty() ? 0 : clearFrames_ + 1;
  const bool compose = !keptHolds || heldPixels < patchPixels - heldPixels || clearFrames_ >= kUnderSettleFrames;
  if (!compose) {
    // A bottom that holds but fewer items than stay the same (kept while something low down moved
    // for a moment, say) is composed again once the larger one has stayed for a while and would
    // have spared drawing in the patches on that many frames: composing costs a whole screen's
    // drawing, and items that lie beside the moving ones save none.
    if (!fromClear.empty() || kept >= same)
      settled_ = 0;
    else if (DrawsInside(soft_, list, kept, same, patches, scale))
      ++settled_;
    if (settled_ < kUnderSettleFrames) return split();
  }
  settled_ = 0;
  clearFrames_ = 0;
  fromClear.clear();
  if (same == 0) return 0;
  soft_.KeepUnder(list, same);
  under_.clear = list.clear;
  under_.items.assign(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(same));
  return same;
}

bool SurfacePainter::Capture(engine::Picture& out, std::string& /*error*/) {
  if (!kept_ || canvasStale_ || soft_.width() != engine::kDesignWidth || soft_.height() != engine::kDesignHeight ||
      soft_.scale() != 1) {
    // The window is another size: the frame again at the design size, in the same pixels. The
    // next frame is then drawn whole at the window's size.
    soft_.Resize(engine::kDesignWidth, engine::kDesignHeight, 1);
    soft_.Draw(drawn_);
    kept_ = true;
    canvasStale_ = false;
  }
  soft_.ReadBack(out);
  return true;
}

}  // namespace desktop

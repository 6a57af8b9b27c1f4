/*
 * Keeps a render-target texture in step with the draw list. The new list is compared with a copy
 * of the one drawn last, and the list is drawn again through a clip for each changed area. A newly
 * made texture holds no earlier frame to build on, so its first update covers the whole design
 * area.
 */
#include "desktop/sdl_painter/kept_frame.h"

#include <cmath>
#include <vector>

#include "runner/changed_areas.h"

namespace desktop {

KeptFrame::~KeptFrame() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool KeptFrame::Update(const engine::DrawList& list, int width, int height, float scale) {
  bool whole = false;
  if (!texture_ || width != width_ || height != height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) {
      width_ = height_ = 0;
      return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    width_ = width;
    height_ = height;
    whole = true;
  }
  SDL_Texture* const target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture_);
  SDL_RenderSetViewport(renderer_, nullptr);
  const std::vector<runner::Area> changed =
      whole ? std::vector<runner::Area>{{0, 0, engine::kDesignWidth, engine::kDesignHeight}}
            : runner::ChangedAreas(drawn_, list);
  for (const runner::Area& a : changed) {
    // Whole output pixels that cover the area.
    const int left = static_cast<int>(std::floor(a.left * scale)), top = static_cast<int>(std::floor(a.top * scale));
    // The size is measured between the rounded edges: at scale 1.5 an area from 3 to 5 covers 4.5
    // to 7.5, so the clip starts at 4 and is 4 wide.
    const SDL_Rect clip{left, top, static_cast<int>(std::ceil(a.right * scale)) - left,
                        static_cast<int>(std::ceil(a.bottom * scale)) - top};
    SDL_RenderSetClipRect(renderer_, &clip);
    draw_.Draw(list, scale);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, target);
  drawn_ = list;
  return true;
}

}  // namespace desktop

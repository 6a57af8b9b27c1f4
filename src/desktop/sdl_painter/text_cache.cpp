/*
 * Renders each distinct text once and hands out the same texture while it stays in use. The key
 * joins the text with everything that changes its look, and each lookup stamps the entry with the
 * current frame number. Ending a frame advances that number and now and then sweeps out stale
 * entries, so returned textures, which the cache owns, are for use within the frame.
 */
#include "desktop/sdl_painter/text_cache.h"

namespace desktop {
namespace {
constexpr long long kKeepFrames = 300;
}

TextCache::TextCache(SDL_Renderer* renderer, FontBook& fonts) : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
  for (auto& [key, e] : entries_)
    if (e.text.texture) SDL_DestroyTexture(e.text.texture);
  entries_.clear();
}

TextTexture TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, engine::TextAlign align,
                           int outline) {
  std::string key = TextKey(text, pixelSize, bold, wrapWidth, align, outline);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.text;
  }
  Entry e;
  e.lastUsed = frame_;
  if (SDL_Surface* surface = fonts_.Render(text, pixelSize, bold, wrapWidth, align, outline)) {
    e.text.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.text.width = surface->w;
    e.text.height = surface->h;
    SDL_FreeSurface(surface);
    if (e.text.texture) {
      SDL_SetTextureBlendMode(e.text.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.text.texture, SDL_ScaleModeLinear);
    }
  }
  // A failed text is stored too, with a null texture, so it is not rendered again every frame.
  entries_.emplace(std::move(key), e);
  return e.text;
}

void TextCache::EndFrame() {
  // Sweeping every 60th frame drops an entry 301 to 360 frames after its last use.
  if (++frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop

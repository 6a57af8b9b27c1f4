#pragma once
// Textures of the sprites the draw list names, loaded on first use and dropped when no sprite
// refers to them any more (captured screens come and go). Our own renderer keeps its pictures the
// same way (soft/soft_picture_cache.h).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/picture_decoding.h"
#include "engine/render/sprite.h"

namespace desktop {

class TextureCache {
 public:
  // `svgScale` rasterises vector pictures that many times their pixel size (sharper in big windows).
  explicit TextureCache(SDL_Renderer* renderer, float svgScale = 1);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null (with one error line per sprite) when the picture cannot be loaded. `drawnScale` is the
  // screen pixels per picture pixel it is drawn at: vector pictures drawn much larger than they
  // were rasterised are rasterised again, larger.
  SDL_Texture* Get(const std::shared_ptr<const engine::Sprite>& sprite, float drawnScale = 1);
  // Loads the textures of those sprites not loaded yet, decoding their picture files side by side
  // on a few threads (a new screen's first frame would otherwise rasterise its pictures one after
  // the other). Get then finds them as if it had loaded them itself.
  void Preload(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites);
  // Waits for the decoding and makes the textures of its pictures (those not loaded yet, when it
  // decoded at this cache's size); Get then finds them as if it had loaded them itself.
  void Take(PictureDecoding& decoding);
  // Drops textures whose sprites are gone.
  void Trim();
  // Once the textures take more than `bytes`, drops those of sprites not in `keep` (the frame
  // about to be drawn), the longest unused first, until they fit: a run through every screen
  // would otherwise keep every picture of the game.
  void KeepWithin(std::size_t bytes, const std::vector<std::shared_ptr<const engine::Sprite>>& keep);
  // Bytes of pixels the textures hold.
  std::size_t bytes() const;
  void Clear();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<const engine::Sprite> sprite;
    float scale = 1;  // texture pixels per picture pixel
    long long lastUsed = 0;
    bool noLarger = false;  // a larger one would not load (too large, say): not tried again
  };
  SDL_Texture* Load(const engine::Sprite& sprite, float scale);
  // The texture of a decoded surface (freed here); null with an error line naming the sprite.
  SDL_Texture* FromSurface(const engine::Sprite& sprite, SDL_Surface* surface);

  SDL_Renderer* renderer_;
  float svgScale_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  long long uses_ = 0;  // counts Get calls, to tell which texture went unused the longest
};

}  // namespace desktop

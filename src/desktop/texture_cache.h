#pragma once
// Textures of the sprites the draw list names, loaded on first use and dropped when no sprite
// refers to them any more (captured screens come and go).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/sprite.h"

namespace desktop {

// Picture files decoded into surfaces on threads of their own while the caller goes on (a window
// starts its first frame's pictures before it makes its renderer, which takes as long). The
// textures are made of them later, on the renderer's thread (TextureCache::Take).
class PictureDecoding {
 public:
  // Starts decoding the picture files of those sprites (each once; sprites with pixels of their
  // own need none), vector pictures at `svgScale` times their pixel size.
  PictureDecoding(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites, float svgScale);
  // Waits for the decoding and frees the surfaces nobody took.
  ~PictureDecoding();
  PictureDecoding(const PictureDecoding&) = delete;
  PictureDecoding& operator=(const PictureDecoding&) = delete;

  // The sprites being decoded.
  std::size_t size() const { return sprites_.size(); }

 private:
  friend class TextureCache;
  friend class SoftRenderer;
  // Decodes every picture, spread over `threads` threads, the calling one included.
  void Decode(int threads, bool ownThread);
  void Wait();

  std::vector<std::shared_ptr<const engine::Sprite>> sprites_;
  std::vector<SDL_Surface*> surfaces_;
  std::vector<std::string> errors_;  // why a surface is null
  float scale_;
  int threads_ = 1;
  std::thread thread_;
  bool done_ = false;
};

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

// Loads a picture file (SVG or PNG) as a surface; SVG at the given pixel size (0 0: its own
// size). A picture larger than engine::kMaxPicturePixels at that size is refused before it is
// decoded. Null with SDL's error set when it cannot be loaded.
SDL_Surface* LoadPictureSurface(const std::string& file, int width, int height);

}  // namespace desktop

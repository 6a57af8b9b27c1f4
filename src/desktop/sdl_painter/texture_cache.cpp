/*
 * Turns sprites into textures, one entry per sprite id, made from raw pixels or from a picture
 * file. Entries are filled on demand by a lookup, or in a batch from pictures decoded on other
 * threads; both ways use the same starting scale, and a lookup may later swap a vector picture for
 * a larger one. A running use counter orders the entries by age, so the oldest go first when
 * memory is short. The cache owns the textures, so a pointer it returns lasts only until its entry
 * is replaced or dropped.
 */
#include "desktop/sdl_painter/texture_cache.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/image/picture.h"
#include "engine/platform/log.h"

namespace desktop {
namespace {

// Vector pictures are never rasterised at more than this many times their pixel size.
constexpr float kMostScale = 4;

std::string Label(const engine::Sprite& sprite) {
  return sprite.name.empty() ? (sprite.file.empty() ? "picture" : sprite.file) : sprite.name;
}

SDL_Texture* Finish(SDL_Texture* texture, const std::string& label) {
  if (!texture) {
    engine::Log::Error("sprite '" + label + "': cannot make a texture: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, float svgScale)
    : renderer_(renderer), svgScale_(std::clamp(svgScale, 0.25f, 4.0f)) {}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [id, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const engine::Sprite>& sprite, float drawnScale) {
  if (!sprite) return nullptr;
  auto it = entries_.find(sprite->id);
  if (it != entries_.end()) {
    Entry& e = it->second;
    e.lastUsed = ++uses_;
    // A quarter of slack avoids redrawing for small changes: a picture made at 1 is kept when
    // drawn at 1.2, while 1.3 gives ceil(5.2) / 4 = 1.5. After a failed enlargement `noLarger`
    // keeps the smaller texture in use without trying again each frame.
    if (!e.texture || e.noLarger || !IsVectorPicture(sprite->file) || drawnScale <= e.scale * 1.25f ||
        e.scale >= kMostScale)
      return e.texture;
    // Drawn larger than rasterised: draw the vector picture again at the larger size.
    // Quarter steps: a girl drawn at 1.75 gets pictures of just that size, not of twice her own.
    const float scale = std::min(kMostScale, std::ceil(drawnScale * 4) / 4);
    if (SDL_Texture* larger = Load(*sprite, scale)) {
      SDL_DestroyTexture(e.texture);
      e.texture = larger;
      e.scale = scale;
    } else {
      e.noLarger = true;
    }
    return e.texture;
  }
  // The first load ignores `drawnScale`; a later lookup enlarges it if needed. A failure is stored
  // as a null texture, so it is logged once and not retried while the entry lasts.
  Entry e{Load(*sprite, svgScale_), sprite, svgScale_, ++uses_};
  entries_.emplace(sprite->id, e);
  return e.texture;
}

SDL_Texture* TextureCache::Load(const engine::Sprite& sprite, float scale) {
  SDL_Texture* texture = nullptr;
  const std::string label = Label(sprite);
  if (sprite.pixels) {
    const engine::Picture& p = *sprite.pixels;
    if (!p.valid()) {
      engine::Log::Error("sprite '" + label + "': its picture is empty");
      return nullptr;
    }
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    if (texture) SDL_UpdateTexture(texture, nullptr, p.rgb.data(), p.width * 3);
  } else if (!sprite.file.empty()) {
    return FromSurface(sprite, LoadSpriteSurface(sprite, scale));
  } else {
    engine::Log::Error("sprite '" + label + "' has no picture");
    return nullptr;
  }
  return Finish(texture, label);
}

// Frees `surface` in every case. A null one means loading failed, and the reason is read from
// SDL's error text, so that must be set beforehand.
SDL_Texture* TextureCache::FromSurface(const engine::Sprite& sprite, SDL_Surface* surface) {
  const std::string label = Label(sprite);
  if (!surface) {
    engine::Log::Error("sprite '" + label + "': cannot load " + sprite.file + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  return Finish(texture, label);
}

void TextureCache::Preload(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites) {
  std::vector<std::shared_ptr<const engine::Sprite>> todo;
  for (const auto& s : sprites)
    if (s && !s->pixels && !s->file.empty() && !entries_.contains(s->id) &&
        std::none_of(todo.begin(), todo.end(), [&s](const auto& t) { return t->id == s->id; }))
      todo.push_back(s);
  // A single picture gains nothing from decoding side by side; the lookup loads it when it is
  // drawn.
  if (todo.size() < 2) return;
  PictureDecoding decoding(todo, svgScale_);
  Take(decoding);
}

void TextureCache::Take(PictureDecoding& decoding) {
  decoding.Wait();
  // The picture libraries decode into surfaces of their own on any thread; textures are made
  // here, on the renderer's thread.
  for (std::size_t i = 0; i < decoding.size(); ++i) {
    const std::shared_ptr<const engine::Sprite>& sprite = decoding.sprites()[i];
    // Entries made here are recorded at `svgScale_`, so pictures decoded at another scale are
    // passed over and left for a lookup to load.
    if (decoding.scale() != svgScale_ || entries_.contains(sprite->id)) continue;
    SDL_Surface* surface = decoding.TakeSurface(i);
    // Puts the decoding error where FromSurface looks for it; the "%s" keeps percent signs in the
    // message from being read as a format.
    if (!surface) SDL_SetError("%s", decoding.error(i).c_str());
    entries_.emplace(sprite->id, Entry{FromSurface(*sprite, surface), sprite, svgScale_, ++uses_});
  }
#ifdef __GLIBC__
  // The surfaces were made on the decoding threads and freed here: their memory would stay with
  // those threads' heaps, unused, for the rest of the run.
  malloc_trim(0);
#endif
}

namespace {
std::size_t TextureBytes(SDL_Texture* texture) {
  int w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
  // An estimate at four bytes a pixel, also for textures made from RGB pixels: 1000 x 500 counts
  // as 2,000,000 bytes.
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}
}  // namespace

std::size_t TextureCache::bytes() const {
  std::size_t total = 0;
  for (const auto& [id, e] : entries_) total += TextureBytes(e.texture);
  return total;
}

// Drops the least recently used textures until the total fits, sparing the sprites in `keep`, so
// it can end above `most` when those alone exceed it. With 30 MB held, a limit of 24 and unused
// pictures of 4 MB each, two go and 22 MB stay.
void TextureCache::KeepWithin(std::size_t most, const std::vector<std::shared_ptr<const engine::Sprite>>& keep) {
  std::size_t total = bytes();
  if (total <= most) return;
  std::unordered_set<std::uint64_t> kept;
  for (const auto& s : keep)
    if (s) kept.insert(s->id);
  std::vector<std::pair<long long, std::uint64_t>> unused;  // (last use, sprite id)
  for (const auto& [id, e] : entries_)
    if (!kept.contains(id)) unused.emplace_back(e.lastUsed, id);
  std::sort(unused.begin(), unused.end());
  for (const auto& [lastUsed, id] : unused) {
    if (total <= most) break;
    auto it = entries_.find(id);
    total -= TextureBytes(it->second.texture);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
}

void TextureCache::Trim() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The entry does not keep its sprite alive; once the last owner lets go, the texture can be
    // dropped.
    if (it->second.sprite.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop

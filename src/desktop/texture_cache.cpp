/*
 * Turns sprites into SDL textures, kept by sprite id until they are dropped for age, for size or
 * because their sprite is gone. Get loads a missing one on the spot; Preload and Take instead fill
 * the cache from a PictureDecoding, whose threads only make surfaces, while the textures are made
 * on the caller's thread. Both ways read files through LoadPictureSurface. The sprites, surfaces
 * and errors of a decoding share one index, and may be read only after Wait has returned.
 */
#include "desktop/texture_cache.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>

#include "desktop/raster_store.h"
#include "engine/image/picture.h"
#include "engine/platform/log.h"
#include "engine/platform/parallel_for.h"
#include "engine/platform/regular_file.h"
#include "engine/render/picture_size.h"

namespace desktop {
namespace {

// Vector pictures are never rasterised at more than this many times their pixel size.
constexpr float kMostScale = 4;

// Goes by the name alone, in either case, so "A.SVG" counts. The length check keeps the
// subtraction below from wrapping around on names shorter than four characters.
bool EndsWithSvg(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

// Pictures decoded side by side when a frame shows several new ones.
constexpr std::size_t kMostPreloadThreads = 8;

std::string Label(const engine::Sprite& sprite) {
  return sprite.name.empty() ? (sprite.file.empty() ? "picture" : sprite.file) : sprite.name;
}

// A sprite of 100 x 40 at scale 1.5 asks for 150 x 60. Only vector pictures heed the size; others
// decode at their own.
SDL_Surface* LoadSurface(const engine::Sprite& sprite, float scale) {
  return LoadPictureSurface(sprite.file, static_cast<int>(std::lround(sprite.pictureSize.x * scale)),
                            static_cast<int>(std::lround(sprite.pictureSize.y * scale)));
}

// Reads SDL's last error, so call it right after making the texture, before another SDL call can
// replace the message.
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

SDL_Surface* LoadPictureSurface(const std::string& file, int width, int height) {
  // Read here, where only a regular file of a sane size gets through, and decoded from memory.
  const engine::FileRead read = engine::ReadRegularFile(file, engine::kMaxPictureFileBytes);
  if (!read.ok()) {
    // Callers look for the reason in SDL's error. The "%s" keeps a percent sign in a file name
    // from being taken as a format.
    SDL_SetError("%s", read.error.c_str());
    return nullptr;
  }
  const bool svg = EndsWithSvg(file);
  // A vector picture at a given size is rasterised once and kept in the user's cache.
  const bool kept = svg && width > 0 && height > 0;
  const std::span<const std::uint8_t> source(reinterpret_cast<const std::uint8_t*>(read.bytes.data()),
                                             read.bytes.size());
  const RasterStore store = UserRasterStore();
  if (kept)
    if (SDL_Surface* surface = store.Read(source, width, height)) return surface;
  // The stream reads straight from `read.bytes` without a copy, so those bytes must outlive it.
  // The loaders leave it open, and it is closed here whether or not they succeed.
  SDL_RWops* rw = SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (kept && surface) store.Write(source, width, height, *surface);
  return surface;
}

TextureCache::TextureCache(SDL_Renderer* renderer, float svgScale)
    : renderer_(renderer), svgScale_(std::clamp(svgScale, 0.25f, 4.0f)) {}

TextureCache::~TextureCache() { Clear(); }

// The renderer must still exist: destroying it frees its textures too, and the pointers held here
// would then dangle.
void TextureCache::Clear() {
  for (auto& [id, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

// The cache keeps ownership of the texture. A later Get at a larger scale may destroy it and
// return another, so callers should ask again for each frame.
SDL_Texture* TextureCache::Get(const std::shared_ptr<const engine::Sprite>& sprite, float drawnScale) {
  if (!sprite) return nullptr;
  auto it = entries_.find(sprite->id);
  if (it != entries_.end()) {
    Entry& e = it->second;
    e.lastUsed = ++uses_;
    // The margin of a quarter and the rounding up to half steps keep a slowly growing picture from
    // being rasterised every frame. Made at 1, it stays so up to 1.25; at 1.3 it is made again at
    // 1.5, which then lasts up to 1.875.
    if (!e.texture || !EndsWithSvg(sprite->file) || drawnScale <= e.scale * 1.25f || e.scale >= kMostScale)
      return e.texture;
    // Drawn larger than rasterised: draw the vector picture again at the larger size.
    const float scale = std::min(kMostScale, std::ceil(drawnScale * 2) / 2);
    if (SDL_Texture* larger = Load(*sprite, scale)) {
      SDL_DestroyTexture(e.texture);
      e.texture = larger;
      e.scale = scale;
    }
    return e.texture;
  }
  // A failed load is stored too, as a null texture: later calls return it at once, without reading
  // the file or logging again.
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
    // Rows are packed, three bytes a pixel with no padding, so 100 pixels make a pitch of 300.
    if (texture) SDL_UpdateTexture(texture, nullptr, p.rgb.data(), p.width * 3);
  } else if (!sprite.file.empty()) {
    return FromSurface(sprite, LoadSurface(sprite, scale));
  } else {
    engine::Log::Error("sprite '" + label + "' has no picture");
    return nullptr;
  }
  return Finish(texture, label);
}

SDL_Texture* TextureCache::FromSurface(const engine::Sprite& sprite, SDL_Surface* surface) {
  const std::string label = Label(sprite);
  if (!surface) {
    engine::Log::Error("sprite '" + label + "': cannot load " + sprite.file + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  // The surface is this function's to free, also when no texture could be made of it.
  SDL_FreeSurface(surface);
  return Finish(texture, label);
}

void TextureCache::Preload(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites) {
  std::vector<std::shared_ptr<const engine::Sprite>> todo;
  for (const auto& s : sprites)
    if (s && !s->pixels && !s->file.empty() && !entries_.contains(s->id) &&
        std::none_of(todo.begin(), todo.end(), [&s](const auto& t) { return t->id == s->id; }))
      todo.push_back(s);
  // A single picture gains nothing from threads; Get loads it when it is drawn.
  if (todo.size() < 2) return;
  PictureDecoding decoding(todo, svgScale_);
  Take(decoding);
}

void TextureCache::Take(PictureDecoding& decoding) {
  decoding.Wait();
  // The picture libraries decode into surfaces of their own on any thread; textures are made
  // here, on the renderer's thread.
  for (std::size_t i = 0; i < decoding.sprites_.size(); ++i) {
    const std::shared_ptr<const engine::Sprite>& sprite = decoding.sprites_[i];
    // Entries are recorded at this cache's scale, so pictures decoded at another would be labelled
    // wrongly. Skipped surfaces stay with the decoding, which frees them.
    if (decoding.scale_ != svgScale_ || entries_.contains(sprite->id)) continue;
    // Taking the pointer out leaves null behind, so the decoding's destructor does not free the
    // surface a second time.
    SDL_Surface* surface = std::exchange(decoding.surfaces_[i], nullptr);
    // SDL keeps errors per thread. The message saved while decoding is set again on this thread,
    // where FromSurface reads it.
    if (!surface) SDL_SetError("%s", decoding.errors_[i].c_str());
    entries_.emplace(sprite->id, Entry{FromSurface(*sprite, surface), sprite, svgScale_, ++uses_});
  }
#ifdef __GLIBC__
  // The surfaces were made on the decoding threads and freed here: their memory would stay with
  // those threads' heaps, unused, for the rest of the run.
  malloc_trim(0);
#endif
}

PictureDecoding::PictureDecoding(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites, float svgScale)
    : scale_(svgScale) {
  for (const auto& s : sprites)
    if (s && !s->pixels && !s->file.empty() &&
        std::none_of(sprites_.begin(), sprites_.end(), [&s](const auto& t) { return t->id == s->id; }))
      sprites_.push_back(s);
  // Both lists get their full size before any thread starts, so workers can write to their own
  // slots without a lock.
  surfaces_.assign(sprites_.size(), nullptr);
  errors_.resize(sprites_.size());
  if (sprites_.empty()) {
    done_ = true;
    return;
  }
  // The core count may be reported as 0, hence at least 1. Three pictures on 16 cores use 3
  // threads, twenty on 4 cores use 4.
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  threads_ = static_cast<int>(std::min({sprites_.size(), kMostPreloadThreads, cores}));
  try {
    // The thread works on this object's members, so the object must stay in place until Wait has
    // joined it.
    thread_ = std::thread([this] { Decode(threads_, true); });
  } catch (const std::system_error&) {
    // No thread to spare: the pictures are decoded when they are waited for.
  }
}

PictureDecoding::~PictureDecoding() {
  Wait();
  for (SDL_Surface* surface : surfaces_)
    if (surface) SDL_FreeSurface(surface);
}

void PictureDecoding::Wait() {
  if (done_) return;
  // Not joinable means the thread could not be started, so the pictures are decoded now, with the
  // caller taking part.
  if (thread_.joinable())
    thread_.join();
  else
    Decode(threads_, false);
  done_ = true;
}

void PictureDecoding::Decode(int threads, bool ownThread) {
  engine::ParallelFor pool(threads);
  // The pool may run work on the calling thread as well. When that is the thread that called Wait,
  // its SDL storage must survive, so it is told apart from the workers.
  const std::thread::id caller = std::this_thread::get_id();
  pool.Run(static_cast<int>(sprites_.size()), [&](int i) {
    surfaces_[i] = LoadSurface(*sprites_[i], scale_);
    // Copied before the cleanup below wipes this thread's message.
    if (!surfaces_[i]) errors_[i] = IMG_GetError();
    // A picture that would not load left its message in SDL's storage for this thread, which
    // ends with the decoding.
    if (ownThread || std::this_thread::get_id() != caller) SDL_TLSCleanup();
  });
}

namespace {
// Counts four bytes a pixel whatever the format: 1000 x 500 gives 2,000,000. A null texture counts
// as nothing.
std::size_t TextureBytes(SDL_Texture* texture) {
  int w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}
}  // namespace

std::size_t TextureCache::bytes() const {
  std::size_t total = 0;
  for (const auto& [id, e] : entries_) total += TextureBytes(e.texture);
  return total;
}

void TextureCache::KeepWithin(std::size_t most, const std::vector<std::shared_ptr<const engine::Sprite>>& keep) {
  std::size_t total = bytes();
  if (total <= most) return;
  std::unordered_set<std::uint64_t> kept;
  for (const auto& s : keep)
    if (s) kept.insert(s->id);
  // Gathered first and erased afterwards, so the loop over the map is not disturbed. With the last
  // use in front, plain pair order puts the oldest first.
  std::vector<std::pair<long long, std::uint64_t>> unused;  // (last use, sprite id)
  for (const auto& [id, e] : entries_)
    if (!kept.contains(id)) unused.emplace_back(e.lastUsed, id);
  std::sort(unused.begin(), unused.end());
  for (const auto& [lastUsed, id] : unused) {
    // With 50 MB held and 30 allowed, dropping an oldest picture of 25 ends the loop at once.
    // Sprites in `keep` are not candidates, so the total can stay above the limit.
    if (total <= most) break;
    auto it = entries_.find(id);
    // Measured while the texture still exists, since the size is asked of SDL.
    total -= TextureBytes(it->second.texture);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
}

void TextureCache::Trim() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Entries hold their sprites weakly, so the cache does not keep a sprite alive; once its last
    // owner lets go, the texture goes here.
    if (it->second.sprite.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop

#include "desktop/soft/soft_picture_cache.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>

#include "desktop/raster_store.h"
#include "engine/platform/log.h"
#include "engine/render/picture_size.h"

namespace desktop {
namespace {

constexpr float kMostScale = 4;
// Pictures first drawn at less than this many times their size are on their way in (growing from
// nothing, say): they get the raster scale, so they are not rasterised again and again as they grow.
constexpr float kLeastDrawnRaster = 0.5f;

// The sprite's picture at `scale` times its pixel size; null when it cannot be loaded. Safe to
// call on several threads at once.
// A vector picture at width x height: from the picture cache's premultiplied entries, read
// straight into the texture's pixels, or rasterised, premultiplied and kept there.
SoftTexture VectorTexture(const std::string& file, int width, int height) {
  const PictureSource source = ReadPictureSource(file, width, height);
  if (!source.ok()) return {};
  const RasterStore store = UserRasterStore();
  SoftTexture t;
  if (store.ReadPremultiplied(source.view(), width, height, t.width, t.height, t.pixels)) {
    t.FindSpans();
    return t;
  }
  SDL_Surface* s = DecodePictureSource(source, width, height);
  t = SoftTexture::FromSurface(s);
  if (s) SDL_FreeSurface(s);
  if (!t.empty()) store.WritePremultiplied(source.view(), width, height, t.width, t.height, t.pixels);
  return t;
}

std::unique_ptr<SoftTexture> RasterTexture(const engine::Sprite& sprite, float scale) {
  SoftTexture t;
  const int width = static_cast<int>(std::lround(sprite.pictureSize.x * scale));
  const int height = static_cast<int>(std::lround(sprite.pictureSize.y * scale));
  if (sprite.pixels) {
    t = SoftTexture::FromPicture(*sprite.pixels);
  } else if (!sprite.file.empty() && IsVectorPicture(sprite.file) && width > 0 && height > 0) {
    t = VectorTexture(sprite.file, width, height);
  } else if (!sprite.file.empty()) {
    SDL_Surface* s = LoadSpriteSurface(sprite, scale);
    t = SoftTexture::FromSurface(s);
    if (s) SDL_FreeSurface(s);
  }
  if (t.empty()) return nullptr;
  return std::make_unique<SoftTexture>(std::move(t));
}

void CannotLoad(const engine::Sprite& sprite, float scale) {
  // Pictures decoded side by side leave no message: the one reason worth naming is worked out again.
  const std::string tooLarge =
      sprite.file.empty() ? std::string()
                          : engine::PictureSizeProblem(static_cast<double>(std::lround(sprite.pictureSize.x * scale)),
                                                       static_cast<double>(std::lround(sprite.pictureSize.y * scale)));
  engine::Log::Error("sprite '" + (sprite.name.empty() ? sprite.file : sprite.name) + "': cannot load its picture" +
                     (sprite.file.empty() ? std::string() : " " + sprite.file) +
                     (tooLarge.empty() ? std::string() : ": " + tooLarge + "; drawing nothing in its place"));
}

// The texture of a decoded surface, which is freed; null without one.
std::unique_ptr<SoftTexture> TextureOf(SDL_Surface* surface) {
  SoftTexture t = SoftTexture::FromSurface(surface);
  if (surface) SDL_FreeSurface(surface);
  if (t.empty()) return nullptr;
  return std::make_unique<SoftTexture>(std::move(t));
}

// Pictures were decoded on other threads and freed on this one: their memory would stay with
// those threads' heaps, unused, for the rest of the run.
void GiveBackDecodingMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

std::size_t Bytes(const SoftTexture& t) { return t.pixels.size() * sizeof(std::uint32_t); }

}  // namespace

SoftPictureCache::SoftPictureCache(float rasterScale) : rasterScale_(std::clamp(rasterScale, 0.25f, kMostScale)) {}

SoftPictureCache::~SoftPictureCache() = default;

const SoftTexture* SoftPictureCache::Get(const std::shared_ptr<const engine::Sprite>& sprite, float drawnScale) {
  if (!sprite) return nullptr;
  auto load = [&](float scale) {
    std::unique_ptr<SoftTexture> t = RasterTexture(*sprite, scale);
    if (!t) CannotLoad(*sprite, scale);
    return t;
  };
  auto it = entries_.find(sprite->id);
  if (it == entries_.end()) {
    std::unique_ptr<SoftTexture> first;
    float scale = sprite->pixels ? rasterScale_ : FirstScale(drawnScale);
    if (auto decoded = decoded_.find(sprite->id); decoded != decoded_.end()) {
      first = std::move(decoded->second.first);
      scale = decoded->second.second;
      decoded_.erase(decoded);
      if (!first) CannotLoad(*sprite, scale);
    } else {
      first = load(scale);
    }
    it = entries_.emplace(sprite->id, Entry{std::move(first), sprite, scale, frame_}).first;
  } else if (it->second.texture && !it->second.noLarger && !sprite->pixels && drawnScale > it->second.scale * 1.25f &&
             it->second.scale < kMostScale) {
    // Drawn much larger than rasterised: rasterise the vector picture again, larger.
    // Quarter steps: a girl drawn at 1.75 gets pictures of just that size, not of twice her own.
    const float scale = std::min(kMostScale, std::ceil(drawnScale * 4) / 4);
    if (auto larger = load(scale)) {
      // Items of this frame made ready earlier still point at the smaller one.
      retired_.push_back(std::move(it->second.texture));
      it->second.texture = std::move(larger);
      it->second.scale = scale;
    } else {
      it->second.noLarger = true;
    }
  }
  it->second.lastUsed = frame_;
  return it->second.texture.get();
}

float SoftPictureCache::FirstScale(float drawnScale) const {
  return drawnScale >= kLeastDrawnRaster && drawnScale < rasterScale_ ? drawnScale : rasterScale_;
}

void SoftPictureCache::Preload(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites, SoftWorkers& pool,
                               const std::vector<float>& drawnScales) {
  std::vector<const engine::Sprite*> todo;
  std::vector<float> scales;
  std::unordered_set<std::uint64_t> seen;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const auto& s = sprites[i];
    if (s && !s->pixels && !s->file.empty() && !entries_.contains(s->id) && !decoded_.contains(s->id) &&
        seen.insert(s->id).second) {
      todo.push_back(s.get());
      scales.push_back(i < drawnScales.size() ? FirstScale(drawnScales[i]) : rasterScale_);
    }
  }
  if (todo.size() < 2) return;
  std::vector<std::unique_ptr<SoftTexture>> done(todo.size());
  const std::thread::id caller = std::this_thread::get_id();
  pool.Run(static_cast<int>(todo.size()), [&](int i) {
    done[i] = RasterTexture(*todo[i], scales[i]);
    // A picture that would not load left its message in SDL's storage for this thread, which
    // outlives the frame (the message is not needed: drawing logs its own line).
    if (std::this_thread::get_id() != caller) SDL_TLSCleanup();
  });
  for (std::size_t i = 0; i < todo.size(); ++i) decoded_[todo[i]->id] = {std::move(done[i]), scales[i]};
  // The decoders' working memory was freed on the drawing threads.
  GiveBackDecodingMemory();
}

void SoftPictureCache::Take(PictureDecoding& decoding) {
  decoding.Wait();
  for (std::size_t i = 0; i < decoding.size(); ++i) {
    const std::shared_ptr<const engine::Sprite>& sprite = decoding.sprites()[i];
    if (decoding.scale() != rasterScale_ || entries_.contains(sprite->id)) continue;
    std::unique_ptr<SoftTexture> t = TextureOf(decoding.TakeSurface(i));
    if (!t) CannotLoad(*sprite, rasterScale_);
    entries_.emplace(sprite->id, Entry{std::move(t), sprite, rasterScale_, frame_});
  }
  GiveBackDecodingMemory();
}

void SoftPictureCache::EndFrame() { decoded_.clear(); }

void SoftPictureCache::Trim() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.sprite.expired() ? entries_.erase(it) : std::next(it);
}

void SoftPictureCache::Clear() {
  entries_.clear();
  retired_.clear();
  decoded_.clear();
}

std::size_t SoftPictureCache::bytes() const {
  std::size_t total = 0;
  for (const auto& [id, e] : entries_)
    if (e.texture) total += Bytes(*e.texture);
  return total;
}

void SoftPictureCache::KeepWithin(std::size_t most, const std::vector<std::shared_ptr<const engine::Sprite>>& keep) {
  std::size_t total = bytes();
  if (total <= most) return;
  std::unordered_set<std::uint64_t> kept;
  for (const auto& s : keep)
    if (s) kept.insert(s->id);
  std::vector<std::pair<long long, std::uint64_t>> unused;  // (last drawn, sprite id)
  for (const auto& [id, e] : entries_)
    if (e.texture && !kept.contains(id)) unused.emplace_back(e.lastUsed, id);
  std::sort(unused.begin(), unused.end());
  for (const auto& [lastUsed, id] : unused) {
    if (total <= most) break;
    auto it = entries_.find(id);
    total -= Bytes(*it->second.texture);
    entries_.erase(it);
  }
}

}  // namespace desktop

#pragma once
// Our own renderer's pictures of the sprites the draw list names, the counterpart of an SDL
// renderer's TextureCache: loaded on first use (vector pictures rasterised at the renderer's
// raster scale or at the size they are drawn where that is smaller, again larger where they are
// drawn much larger), decoded side by side for a new
// screen, taken from a decoding started before the window's painter, and dropped when no sprite
// refers to them any more or the kept ones take more than their budget.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "desktop/picture_decoding.h"
#include "desktop/soft/soft_raster.h"
#include "desktop/soft/soft_workers.h"
#include "engine/render/sprite.h"

namespace desktop {

class SoftPictureCache {
 public:
  // Vector pictures are rasterised at `rasterScale` times their pixel size (more where drawn larger).
  explicit SoftPictureCache(float rasterScale = 1);
  ~SoftPictureCache();
  SoftPictureCache(const SoftPictureCache&) = delete;
  SoftPictureCache& operator=(const SoftPictureCache&) = delete;

  // Null (with one error line per sprite) when the picture cannot be loaded. `drawnScale` is the
  // screen pixels per picture pixel it is drawn at. A picture replaced by a larger one during a
  // frame stays valid until the next BeginFrame, for the items made ready with it.
  const SoftTexture* Get(const std::shared_ptr<const engine::Sprite>& sprite, float drawnScale = 1);
  // Whether the sprite's picture is kept (loaded, or known not to load).
  bool Has(const engine::Sprite& sprite) const { return entries_.contains(sprite.id); }
  // The sprite's picture as kept now, without loading it (null when none is kept).
  const SoftTexture* Kept(const engine::Sprite& sprite) const {
    auto it = entries_.find(sprite.id);
    return it == entries_.end() ? nullptr : it->second.texture.get();
  }
  // Rasterises the pictures of those sprites not kept yet side by side on `pool`'s threads (a new
  // screen's first frame would otherwise rasterise them one after the other); Get then takes them
  // during this frame as if it had loaded them itself.
  // `drawnScales`, when given, holds the scale each is drawn at (see Get).
  void Preload(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites, SoftWorkers& pool,
               const std::vector<float>& drawnScales = {});
  // Waits for the decoding and keeps its pictures (those not loaded yet, when it decoded at this
  // cache's raster scale), as if it had loaded them itself.
  void Take(PictureDecoding& decoding);
  // Drops pictures whose sprites are gone.
  void Trim();
  // Once the pictures take more than `bytes`, drops those of sprites not in `keep` (the frame
  // about to be drawn), the longest unused first, until they fit.
  void KeepWithin(std::size_t bytes, const std::vector<std::shared_ptr<const engine::Sprite>>& keep);
  // Bytes of pixels the pictures hold.
  std::size_t bytes() const;
  void Clear();
  std::size_t size() const { return entries_.size(); }
  float rasterScale() const { return rasterScale_; }
  // The scale a vector picture first drawn at `drawnScale` is rasterised at: the size it is drawn
  // where that is smaller than the raster scale.
  float FirstScale(float drawnScale) const;

  // A frame begins: pictures Get hands out now count as used in it, and those replaced during the
  // frame before go (a drawing thread paused in that frame may read them until the next begins).
  void BeginFrame() {
    ++frame_;
    retired_.clear();
  }
  // The frame is drawn: preloaded pictures not taken go.
  void EndFrame();

 private:
  struct Entry {
    std::unique_ptr<SoftTexture> texture;  // null: the picture would not load
    std::weak_ptr<const engine::Sprite> sprite;
    float scale = 1;
    long long lastUsed = 0;  // the frame it was last drawn in
    bool noLarger = false;   // a larger one would not load (too large, say): not tried again
  };

  float rasterScale_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::vector<std::unique_ptr<SoftTexture>> retired_;  // replaced during the last frame begun
  // Rasterised for this frame by Preload, not yet taken (null: would not load), with the scale
  // each was rasterised at.
  std::unordered_map<std::uint64_t, std::pair<std::unique_ptr<SoftTexture>, float>> decoded_;
  long long frame_ = 0;
};

}  // namespace desktop

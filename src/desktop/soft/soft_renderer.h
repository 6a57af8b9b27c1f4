#pragma once
// Our own software renderer: draws the draw list into a picture in memory (headless runs, and a
// window without a graphics card), every quad with its full turn, size and mirroring, sampled
// smoothly, tinted (soft_raster.h), in bands of rows spread over a few threads. The picture shows
// the design screen at any scale, and a frame may redraw only some areas of it, keeping the rest.
// The result does not depend on the number of threads. The sprites' pictures are kept in a
// picture cache (soft_picture_cache.h), the texts drawn once and kept while they show. SDL only
// reads the picture files and draws the letters.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/fonts.h"
#include "desktop/picture_decoding.h"
#include "desktop/soft/soft_picture_cache.h"
#include "desktop/soft/soft_raster.h"
#include "desktop/soft/soft_workers.h"
#include "engine/image/picture.h"
#include "engine/render/draw_list.h"

namespace desktop {

class SoftRenderer {
 public:
  struct Options {
    int threads = 0;  // 0: one per processor, at most 8
    // Vector pictures are first rasterised at this many times their pixel size (more where they
    // are drawn larger).
    float rasterScale = 1;
    // Pictures the frame to draw does not show go, the longest unused first, once those kept take
    // more than this: a run through every screen would otherwise keep every picture of the game.
    // Vector pictures come back from the user's picture cache quickly, so few need keeping.
    std::size_t keepPictureBytes = 16u << 20;
  };

  // A picture of `width` x `height` at one pixel per design pixel.
  SoftRenderer(int width, int height, const Options& options);
  SoftRenderer(int width, int height, int threads = 0) : SoftRenderer(width, height, Options{threads}) {}
  ~SoftRenderer();

  // A picture of `width` x `height` showing the design screen at `scale` pixels per design pixel;
  // its pixels are undefined until the next whole draw.
  void Resize(int width, int height, float scale);
  // Draws the whole picture.
  void Draw(const engine::DrawList& list);
  // Draws only inside `areas` (clipped to the picture); the other pixels keep what they showed.
  // Areas that together hold fewer than `oneThreadPixels` pixels are drawn on the calling thread
  // alone, where waking the others would cost more than it saves.
  // With `fromUnder` items kept as the bottom of the picture (KeepUnder), the areas start from
  // that picture and only the items above it are drawn.
  void Draw(const engine::DrawList& list, const std::vector<PixelArea>& areas, int oneThreadPixels = 0,
            std::size_t fromUnder = 0);
  // The same into another picture of this renderer's size whose rows lie `stride` pixels apart
  // (a window's own pixels, say), leaving this renderer's picture as it was.
  void DrawInto(std::uint32_t* target, int stride, const engine::DrawList& list, const std::vector<PixelArea>& areas,
                int oneThreadPixels = 0, std::size_t fromUnder = 0);
  // Composes the clear colour and the first `count` items of `list` once into a picture of their
  // own at the current size, for frames whose changes all lie above them: those frames then
  // draw only what is above. Kept until the next KeepUnder or Resize; the caller tells whether
  // the first items are still the same.
  void KeepUnder(const engine::DrawList& list, std::size_t count);
  // How many items the kept bottom picture holds (0: none).
  std::size_t underCount() const { return underCount_; }
  // The clear colour and the items the kept bottom picture was composed from.
  const engine::DrawList& underItems() const { return underItems_; }
  // Where in a sprite item's quad its picture, as kept now, is not clear: fractions of the quad
  // from its first corner along its top edge (x) and its left edge (y), widened by two texels on
  // every side; false when no picture is kept for the sprite or every texel counts.
  bool ShownPart(const engine::DrawItem& item, engine::Vec2& from, engine::Vec2& to) const;
  int width() const { return width_; }
  int height() const { return height_; }
  float scale() const { return scale_; }
  // The last drawn picture as 8-bit RGB.
  void ReadBack(engine::Picture& out) const;
  // 0xFFRRGGBB, rows from the top.
  const std::vector<std::uint32_t>& pixels() const { return canvas_; }
  std::uint32_t* data() { return canvas_.data(); }
  int threads() const { return pool_.threads(); }
  // Bytes of the sprites' pictures kept for the next frames.
  std::size_t pictureBytes() const { return pictures_.bytes(); }
  // Waits for the decoding and keeps its pictures (those not loaded yet, when it decoded at this
  // renderer's raster scale), as if it had loaded them itself.
  void Take(PictureDecoding& decoding) {
    pool_.Settle();
    pictures_.Take(decoding);
  }
  // The drawing threads (how many bands they drew twice, say).
  const SoftWorkers& workers() const { return pool_; }

 private:
  const SoftTexture* TextTexture(const engine::DrawItem& item);
  void Trim();
  void KeepPicturesInBudget(const engine::DrawList& list);
  // Rasterises the vector pictures the list shows that are not kept yet side by side on the
  // drawing threads, before the frame's items are made ready.
  void DecodeNewPictures(const engine::DrawList& list);
  // The raster jobs of the list's items from `begin` on, their pictures loaded.
  std::vector<RasterJob> Jobs(const engine::DrawList& list, std::size_t begin, std::size_t end = SIZE_MAX);
  // Composes the first `count` items of `list` into the kept bottom picture and notes them as the
  // ones it holds (NoteUnder).
  void ComposeUnder(const engine::DrawList& list, std::size_t count);
  void NoteUnder(const engine::DrawList& list, std::size_t count);
  // Draws `jobs` into `target` (a picture of this renderer's size, rows `stride` pixels apart)
  // inside `areas`, each area starting from `under` where given, else from `clear`.
  void Raster(std::uint32_t* target, int stride, const std::vector<RasterJob>& jobs,
              const std::vector<PixelArea>& areas, std::uint32_t clear, const std::uint32_t* under,
              int oneThreadPixels);
  // A round of bands on the drawing threads, each band drawn into the drawing thread's own rows
  // and copied into place by the first to finish it (SoftWorkers::RunAside). Kept as it is until
  // the threads settle: one the system paused in a band may still be drawing it after the frame.
  struct Round {
    std::uint32_t* target = nullptr;
    int stride = 0;
    std::vector<RasterJob> jobs;
    std::vector<PixelArea> bands;
    std::uint32_t clear = 0;
    const std::uint32_t* under = nullptr;
  };
  void DrawBandAside(int band, int slot);
  void KeepBand(int band, int slot);

  int width_, height_;
  float scale_ = 1;
  std::size_t keepPictureBytes_;
  std::vector<std::uint32_t> canvas_;
  std::vector<std::uint32_t> under_;  // see KeepUnder
  std::size_t underCount_ = 0;
  engine::DrawList underItems_;  // the items the kept bottom holds
  Round round_;
  std::vector<std::vector<std::uint32_t>> aside_;  // each drawing thread's rows of a band
  SoftWorkers pool_;
  FontBook fonts_;
  SoftPictureCache pictures_;
  struct TextEntry {
    std::unique_ptr<SoftTexture> texture;
    long long lastUsed = 0;
  };
  std::unordered_map<std::string, TextEntry> texts_;
  long long frame_ = 0;
};

}  // namespace desktop

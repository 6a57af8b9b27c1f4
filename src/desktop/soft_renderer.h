#pragma once
// Our own software renderer for headless runs: draws the draw list into a picture in memory,
// every quad with its full turn, size and mirroring, sampled smoothly (bilinear, premultiplied
// alpha), tinted, in bands of rows spread over a few threads. The result does not depend on the
// number of threads. SDL only reads the picture files and draws the letters.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/fonts.h"
#include "engine/image/picture.h"
#include "engine/platform/parallel_for.h"
#include "engine/render/draw_list.h"

namespace desktop {

// Premultiplied 0xAARRGGBB pixels, rows from the top.
struct SoftTexture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  // Null surfaces give an empty texture.
  static SoftTexture FromSurface(SDL_Surface* surface);
  static SoftTexture FromPicture(const engine::Picture& picture);
  bool empty() const { return pixels.empty(); }
};

class SoftRenderer {
 public:
  // `threads` 0: one per processor, at most 8.
  SoftRenderer(int width, int height, int threads = 0);
  ~SoftRenderer();

  void Draw(const engine::DrawList& list);
  // The last drawn picture as 8-bit RGB.
  void ReadBack(engine::Picture& out) const;
  // 0xFFRRGGBB, rows from the top.
  const std::vector<std::uint32_t>& pixels() const { return canvas_; }
  int threads() const { return pool_.threads(); }
  // Bytes of the sprites' pictures kept for the next frames.
  std::size_t pictureBytes() const;

  struct Job;

 private:
  const SoftTexture* SpriteTexture(const std::shared_ptr<const engine::Sprite>& sprite, float drawnScale);
  const SoftTexture* TextTexture(const engine::DrawItem& item);
  void Trim();
  void KeepPicturesInBudget(const engine::DrawList& list);
  // Rasterises the vector pictures the list shows that are not kept yet side by side on the
  // drawing threads (a screen's first frame would otherwise rasterise them one after the other);
  // SpriteTexture then takes them, as if it had loaded them itself.
  void DecodeNewPictures(const engine::DrawList& list);

  int width_, height_;
  std::vector<std::uint32_t> canvas_;
  engine::ParallelFor pool_;
  FontBook fonts_;
  struct SpriteEntry {
    std::unique_ptr<SoftTexture> texture;  // null: the picture would not load
    std::weak_ptr<const engine::Sprite> sprite;
    float scale = 1;
    long long lastUsed = 0;  // the frame it was last drawn in
  };
  std::unordered_map<std::uint64_t, SpriteEntry> sprites_;
  struct TextEntry {
    std::unique_ptr<SoftTexture> texture;
    long long lastUsed = 0;
  };
  std::unordered_map<std::string, TextEntry> texts_;
  std::vector<std::unique_ptr<SoftTexture>> retired_;  // replaced during this frame
  // Rasterised for this frame by DecodeNewPictures, not yet taken (null: would not load).
  std::unordered_map<std::uint64_t, std::unique_ptr<SoftTexture>> decoded_;
  long long frame_ = 0;
};

}  // namespace desktop

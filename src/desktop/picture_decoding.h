#pragma once
// Picture files decoded into surfaces on threads of their own while the caller goes on (a window
// starts its first frame's pictures before it makes its painter, which takes as long). The
// caches of the two ways of drawing take them later, each on its own drawing thread
// (TextureCache::Take, SoftPictureCache::Take).
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/sprite.h"

namespace desktop {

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
  const std::vector<std::shared_ptr<const engine::Sprite>>& sprites() const { return sprites_; }
  // The scale vector pictures are decoded at.
  float scale() const { return scale_; }
  // Waits until every picture is decoded (on the calling thread too, when no thread of its own
  // could be started).
  void Wait();
  // The surface of sprite `i` after Wait, now the caller's to free; null when it would not load
  // (error(i) says why) or was taken already.
  SDL_Surface* TakeSurface(std::size_t i);
  const std::string& error(std::size_t i) const { return errors_[i]; }

 private:
  // Decodes every picture, spread over `threads` threads, the calling one included.
  void Decode(int threads, bool ownThread);

  std::vector<std::shared_ptr<const engine::Sprite>> sprites_;
  std::vector<SDL_Surface*> surfaces_;
  std::vector<std::string> errors_;  // why a surface is null
  float scale_;
  int threads_ = 1;
  std::thread thread_;
  bool done_ = false;
};

// Loads a picture file as a surface; SVG at the given pixel size (0 0: its own size).
SDL_Surface* LoadPictureSurface(const std::string& file, int width, int height);

// A picture file read and checked before anything is decoded or rasterised: a regular file of a
// sane size, describing a picture of a sane size (an SVG at width x height, 0 0: its own size).
struct PictureSource {
  std::string bytes;
  bool vector = false;
  bool good = false;
  std::string error;  // why it cannot be loaded
  bool ok() const { return good; }
  std::span<const std::uint8_t> view() const {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  }
};
PictureSource ReadPictureSource(const std::string& file, int width, int height);
// Decodes or rasterises a sound source at the size it was read for, without the picture cache;
// null (with SDL's error set) when it will not.
SDL_Surface* DecodePictureSource(const PictureSource& source, int width, int height);
// Whether the file is a vector picture, rasterised at the size it is drawn.
bool IsVectorPicture(const std::string& file);
// The surface of a sprite's picture file at `scale` times its picture size.
SDL_Surface* LoadSpriteSurface(const engine::Sprite& sprite, float scale);

}  // namespace desktop

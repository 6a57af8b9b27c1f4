#include "desktop/picture_decoding.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

#include "desktop/raster_store.h"
#include "engine/platform/parallel_for.h"
#include "engine/platform/regular_file.h"
#include "engine/render/picture_size.h"

namespace desktop {
namespace {

// Pictures decoded side by side when a frame shows several new ones.
constexpr std::size_t kMostDecodingThreads = 8;

}  // namespace

bool IsVectorPicture(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

PictureSource ReadPictureSource(const std::string& file, int width, int height) {
  PictureSource source;
  // Read here, where only a regular file of a sane size gets through, and decoded from memory.
  engine::FileRead read = engine::ReadRegularFile(file, engine::kMaxPictureFileBytes);
  if (!read.ok()) {
    source.error = read.error;
    return source;
  }
  source.bytes = std::move(read.bytes);
  // The size it will have, known before anything is decoded or rasterised: a small file may
  // describe a picture that would take all the memory there is.
  source.vector = IsVectorPicture(file);
  std::optional<engine::Vec2> size;
  if (source.vector && width > 0 && height > 0) {
    size = engine::Vec2{static_cast<float>(width), static_cast<float>(height)};
  } else {
    size = source.vector ? engine::SvgPixelSize(source.bytes, source.error)
                         : engine::PngPixelSize(source.bytes, source.error);
  }
  if (!size) return source;
  source.error = engine::PictureSizeProblem(size->x, size->y);
  source.good = source.error.empty();
  return source;
}

SDL_Surface* DecodePictureSource(const PictureSource& source, int width, int height) {
  if (!source.ok()) {
    SDL_SetError("%s", source.error.c_str());
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = source.vector ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  return surface;
}

SDL_Surface* LoadPictureSurface(const std::string& file, int width, int height) {
  const PictureSource source = ReadPictureSource(file, width, height);
  if (!source.ok()) {
    SDL_SetError("%s", source.error.c_str());
    return nullptr;
  }
  // A vector picture at a given size is rasterised once and kept in the user's cache.
  const bool kept = source.vector && width > 0 && height > 0;
  const RasterStore store = UserRasterStore();
  if (kept)
    if (SDL_Surface* surface = store.Read(source.view(), width, height)) return surface;
  SDL_Surface* surface = DecodePictureSource(source, width, height);
  if (kept && surface) store.Write(source.view(), width, height, *surface);
  return surface;
}

SDL_Surface* LoadSpriteSurface(const engine::Sprite& sprite, float scale) {
  return LoadPictureSurface(sprite.file, static_cast<int>(std::lround(sprite.pictureSize.x * scale)),
                            static_cast<int>(std::lround(sprite.pictureSize.y * scale)));
}

PictureDecoding::PictureDecoding(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites, float svgScale)
    : scale_(svgScale) {
  for (const auto& s : sprites)
    if (s && !s->pixels && !s->file.empty() &&
        std::none_of(sprites_.begin(), sprites_.end(), [&s](const auto& t) { return t->id == s->id; }))
      sprites_.push_back(s);
  surfaces_.assign(sprites_.size(), nullptr);
  errors_.resize(sprites_.size());
  if (sprites_.empty()) {
    done_ = true;
    return;
  }
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  threads_ = static_cast<int>(std::min({sprites_.size(), kMostDecodingThreads, cores}));
  try {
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
  if (thread_.joinable())
    thread_.join();
  else
    Decode(threads_, false);
  done_ = true;
}

SDL_Surface* PictureDecoding::TakeSurface(std::size_t i) { return std::exchange(surfaces_[i], nullptr); }

void PictureDecoding::Decode(int threads, bool ownThread) {
  engine::ParallelFor pool(threads);
  const std::thread::id caller = std::this_thread::get_id();
  pool.Run(static_cast<int>(sprites_.size()), [&](int i) {
    surfaces_[i] = LoadSpriteSurface(*sprites_[i], scale_);
    if (!surfaces_[i]) errors_[i] = IMG_GetError();
    // A picture that would not load left its message in SDL's storage for this thread, which
    // ends with the decoding.
    if (ownThread || std::this_thread::get_id() != caller) SDL_TLSCleanup();
  });
}

}  // namespace desktop

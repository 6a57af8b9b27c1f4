#pragma once
// Vector pictures rasterised once and kept between runs: one file per picture and pixel size in
// a folder of the user's cache (engine::CacheFolder() / "pictures"), named after a hash of the
// picture file's bytes and the size. Each entry holds its whole key and a checksum of its pixels,
// so an entry that is damaged, cut short or made for other bytes is never used: it is read as
// missing and written anew. A folder that cannot be written only costs the rasterising again.
// Two kinds of entry: the pixels as rasterised (SDL's textures take them) and premultiplied (our
// own renderer's), each under a name and a mark of its own.
// A store may also read a packed folder first: entries made when the game was packaged, in the
// same form, never written (a missing or damaged one is rasterised and kept in the user's cache).
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace desktop {

class RasterStore {
 public:
  explicit RasterStore(std::filesystem::path folder, std::filesystem::path packed = {});

  // The picture made from `source` (a picture file's bytes) at width x height, as a new surface
  // the caller frees; null when there is no sound entry for it (the packed folder's first).
  SDL_Surface* Read(std::span<const std::uint8_t> source, int width, int height) const;
  // Keeps a 32-bit `surface` made from `source` when width x height was asked for (the picture
  // keeps its shape within that size); false when it cannot be written. Readers never see a
  // half-written entry.
  bool Write(std::span<const std::uint8_t> source, int width, int height, const SDL_Surface& surface) const;

  // The same picture as our own renderer keeps it, premultiplied: 0xAARRGGBB words, each colour
  // times alpha / 255 rounded down, row after row without padding. These are entries of their
  // own (SDL's textures take the other kind), so a reader never takes one kind for the other.
  // Read fills `pixels` and the size made; false (and `pixels` empty) when there is no sound entry.
  bool ReadPremultiplied(std::span<const std::uint8_t> source, int width, int height, int& madeWidth, int& madeHeight,
                         std::vector<std::uint32_t>& pixels) const;
  bool WritePremultiplied(std::span<const std::uint8_t> source, int width, int height, int madeWidth, int madeHeight,
                          std::span<const std::uint32_t> pixels) const;

  enum class Kind { kStraight, kPremultiplied };
  // Where the entry for `source` at width x height lives.
  std::filesystem::path EntryPath(std::span<const std::uint8_t> source, int width, int height,
                                  Kind kind = Kind::kStraight) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  // Writes an entry of `kind` whose pixels are madeHeight rows of madeWidth 32-bit words, `pitch`
  // bytes apart from `pixels` on.
  bool WriteEntry(Kind kind, std::span<const std::uint8_t> source, int width, int height, int madeWidth, int madeHeight,
                  std::uint32_t format, const std::uint8_t* pixels, std::size_t pitch) const;

  std::filesystem::path folder_;
  std::filesystem::path packed_;
};

// The store in the user's cache folder, as the game uses it. Its folder follows
// engine::CacheFolder() at the time of each call; it reads the packed folder first.
RasterStore UserRasterStore();
// The packed folder UserRasterStore() reads first; empty (the default) for none. Set it before
// anything is drawn.
void SetPackedRasterFolder(std::filesystem::path folder);

// A 64-bit hash of `bytes` (not for secrets: for telling pictures and damage apart).
std::uint64_t HashBytes(std::span<const std::uint8_t> bytes);

}  // namespace desktop

#include "desktop/raster_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/data_folder.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'D', 'Z', 'R', 'A', 'S', 'T', 'R', '1'};
// No picture the game draws comes near this; a larger size in a header is damage.
constexpr std::uint32_t kMostSide = 16384;

struct Header {
  char magic[8];
  std::uint64_t sourceHash;
  std::uint64_t sourceBytes;
  std::uint32_t askedWidth;  // the size asked for (a picture keeps its shape within it)
  std::uint32_t askedHeight;
  std::uint32_t width;  // the size made
  std::uint32_t height;
  std::uint32_t format;
  std::uint32_t reserved;
  std::uint64_t pixelsHash;
};
static_assert(sizeof(Header) == 56);

bool KnownFormat(std::uint32_t format) {
  switch (format) {
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGBA8888:
    case SDL_PIXELFORMAT_BGRA8888:
      return true;
    default:
      return false;
  }
}

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// Reads all of `size` bytes at `to`; false on an error or an early end.
bool ReadAll(int fd, void* to, std::size_t size) {
  auto* p = static_cast<std::uint8_t*>(to);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const void* from, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(from);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

fs::path& PackedFolder() {
  static fs::path folder;
  return folder;
}

}  // namespace

std::uint64_t HashBytes(std::span<const std::uint8_t> bytes) {
  // Four lanes of eight bytes, so the multiplications overlap; the tail byte by byte.
  std::array<std::uint64_t, 4> lane = {0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull, 0x94d049bb133111ebull,
                                       0x2545f4914f6cdd1dull};
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left >= 32) {
    for (int i = 0; i < 4; ++i) {
      std::uint64_t w;
      std::memcpy(&w, p + i * 8, 8);
      lane[i] = (lane[i] ^ w) * 0x100000001b3ull;
      lane[i] ^= lane[i] >> 29;
    }
    p += 32;
    left -= 32;
  }
  std::uint64_t h = bytes.size();
  for (std::uint64_t l : lane) h = Mix(h ^ l);
  for (; left > 0; --left, ++p) h = (h ^ *p) * 0x100000001b3ull;
  return Mix(h);
}

namespace {

std::string EntryName(std::span<const std::uint8_t> source, int width, int height) {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", static_cast<unsigned long long>(HashBytes(source)), width,
                height);
  return name;
}

// The entry at `path` for `source` at width x height as a new surface; null unless it is sound.
SDL_Surface* ReadEntry(const fs::path& path, std::span<const std::uint8_t> source, int width, int height) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return nullptr;
  struct stat st {};
  Header h{};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !ReadAll(fd.get(), &h, sizeof h)) return nullptr;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.sourceBytes != source.size() ||
      h.sourceHash != HashBytes(source) || h.askedWidth != static_cast<std::uint32_t>(width) ||
      h.askedHeight != static_cast<std::uint32_t>(height) || h.width == 0 || h.height == 0 || h.width > kMostSide ||
      h.height > kMostSide || !KnownFormat(h.format) || h.reserved != 0)
    return nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(h.width) * 4;
  const std::size_t pixelBytes = rowBytes * h.height;
  if (static_cast<std::size_t>(st.st_size) != sizeof(Header) + pixelBytes) return nullptr;
  const int w = static_cast<int>(h.width), hgt = static_cast<int>(h.height);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, hgt, 32, h.format);
  if (!surface) return nullptr;
  bool ok = true;
  if (static_cast<std::size_t>(surface->pitch) == rowBytes) {
    ok = ReadAll(fd.get(), surface->pixels, pixelBytes);
  } else {
    for (int y = 0; ok && y < hgt; ++y)
      ok = ReadAll(fd.get(), static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                   rowBytes);
  }
  if (ok) {
    std::uint64_t sum = 0;
    for (int y = 0; y < hgt; ++y)
      sum = Mix(sum ^ HashBytes({static_cast<const std::uint8_t*>(surface->pixels) +
                                     static_cast<std::size_t>(y) * surface->pitch,
                                 rowBytes}));
    ok = sum == h.pixelsHash;
  }
  if (!ok) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace

RasterStore::RasterStore(fs::path folder, fs::path packed) : folder_(std::move(folder)), packed_(std::move(packed)) {}

fs::path RasterStore::EntryPath(std::span<const std::uint8_t> source, int width, int height) const {
  return folder_ / EntryName(source, width, height);
}

SDL_Surface* RasterStore::Read(std::span<const std::uint8_t> source, int width, int height) const {
  if (width <= 0 || height <= 0) return nullptr;
  if (!packed_.empty())
    if (SDL_Surface* surface = ReadEntry(packed_ / EntryName(source, width, height), source, width, height))
      return surface;
  return ReadEntry(EntryPath(source, width, height), source, width, height);
}

bool RasterStore::Write(std::span<const std::uint8_t> source, int width, int height, const SDL_Surface& surface) const {
  if (width <= 0 || height <= 0 || !surface.format || !KnownFormat(surface.format->format) || surface.w <= 0 ||
      surface.h <= 0 || static_cast<std::uint32_t>(surface.w) > kMostSide ||
      static_cast<std::uint32_t>(surface.h) > kMostSide || SDL_MUSTLOCK(&surface))
    return false;
  const std::size_t rowBytes = static_cast<std::size_t>(surface.w) * 4;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.sourceHash = HashBytes(source);
  h.sourceBytes = source.size();
  h.askedWidth = static_cast<std::uint32_t>(width);
  h.askedHeight = static_cast<std::uint32_t>(height);
  h.width = static_cast<std::uint32_t>(surface.w);
  h.height = static_cast<std::uint32_t>(surface.h);
  h.format = surface.format->format;
  const auto row = [&](int y) {
    return std::span<const std::uint8_t>(
        static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch, rowBytes);
  };
  for (int y = 0; y < surface.h; ++y) h.pixelsHash = Mix(h.pixelsHash ^ HashBytes(row(y)));

  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path path = EntryPath(source, width, height);
  // A name of this writer's own next to the entry, renamed over it once whole: readers see the
  // old entry or the new one. Entries need no flush to disk: a torn one fails its checks.
  static std::atomic<unsigned> writes{0};
  const fs::path temporary =
      path.string() + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(writes.fetch_add(1));
  Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return false;
  bool ok = WriteAll(fd.get(), &h, sizeof h);
  if (static_cast<std::size_t>(surface.pitch) == rowBytes) {
    ok = ok && WriteAll(fd.get(), surface.pixels, rowBytes * static_cast<std::size_t>(surface.h));
  } else {
    for (int y = 0; ok && y < surface.h; ++y) ok = WriteAll(fd.get(), row(y).data(), rowBytes);
  }
  ok = ::close(fd.release()) == 0 && ok;
  if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

RasterStore UserRasterStore() { return RasterStore(engine::CacheFolder() / "pictures", PackedFolder()); }

void SetPackedRasterFolder(fs::path folder) { PackedFolder() = std::move(folder); }

}  // namespace desktop

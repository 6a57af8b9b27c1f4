/*
 * Keeps rasterised pictures as files of a 56-byte header followed by tightly packed 32-bit pixels,
 * and hands them back only when the header and the pixel checksum both agree. The two read paths
 * try the packed folder first, then hash the source bytes, let OpenEntry check the header, and
 * read the pixels from where it left the descriptor. The two write paths meet in WriteEntry, which
 * renames a finished file into place. Failures come back as null or false without a message, so
 * callers can treat them as a missing entry.
 */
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

// Eight raw bytes without a terminating zero. Both marks have the same length, so sizeof kMagic
// serves for either.
constexpr char kMagic[8] = {'D', 'Z', 'R', 'A', 'S', 'T', 'R', '1'};
// Premultiplied entries, our own renderer's: pixels of this kind are never read as the other.
constexpr char kPremultipliedMagic[8] = {'D', 'Z', 'R', 'A', 'S', 'P', 'M', '1'};
// No picture the game draws comes near this; a larger size in a header is damage.
constexpr std::uint32_t kMostSide = 16384;

// Read and written as raw memory: the order and width of the fields are the file format, with
// numbers in the machine's own byte order. Changing either makes the entries already kept
// unreadable, packed ones included.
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
// 8 for the mark, 16 for the first two 64-bit fields, 24 for the six 32-bit ones and 8 for the
// checksum: no padding, so OpenEntry can compare file sizes exactly.
static_assert(sizeof(Header) == 56);

// All of these take four bytes a pixel, which the width * 4 row sizes here rely on.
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

// Every step can be undone, so two different inputs never give the same result. Zero stays zero.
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
    // A signal came before any byte was moved; nothing is lost by asking again.
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended early, which counts as a failure just as an error does.
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// One write may take fewer bytes than it was given, so this goes on from where it stopped. After
// false, part of the data may already be in the file; WriteEntry removes it.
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

// Owns one descriptor and closes it on every way out of a function; a negative number stands for
// none.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Gives up ownership, so that the caller can close the descriptor itself and see the result.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The checksum of `rows` rows of `rowBytes` each, `pitch` bytes apart.
std::uint64_t PixelsHash(const std::uint8_t* pixels, std::size_t rowBytes, std::size_t pitch, int rows) {
  // Each row's hash is folded into the sum so far, so the order of rows counts. Padding is left
  // out: a row of 3 pixels hashes 12 bytes even at a pitch of 16, and the same pixels give the
  // same sum from a surface or from packed memory.
  std::uint64_t sum = 0;
  for (int y = 0; y < rows; ++y) sum = Mix(sum ^ HashBytes({pixels + static_cast<std::size_t>(y) * pitch, rowBytes}));
  return sum;
}

// Opens the entry at `path` and reads its header into `h`, leaving `fd` just after it; false
// unless the header is one of `magic`, made from `source` (whose hash is `sourceHash`) at width x height, of a sane
// size and known format, and the file holds exactly its pixels after it.
bool OpenEntry(const fs::path& path, const char (&magic)[8], std::span<const std::uint8_t> source,
               std::uint64_t sourceHash, int width, int height, Fd& fd, Header& h) {
  // A negative size would turn into a huge unsigned one in the comparisons below.
  if (width <= 0 || height <= 0) return false;
  fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !ReadAll(fd.get(), &h, sizeof h)) return false;
  // The name already carries the hash and the size asked for, but a file can be renamed or
  // damaged, so the header is compared in full. The sides are bounded before they are multiplied:
  // the largest picture, 16384 x 16384 x 4, is 1 GiB and does not overflow.
  if (std::memcmp(h.magic, magic, sizeof kMagic) != 0 || h.sourceBytes != source.size() || h.sourceHash != sourceHash ||
      h.askedWidth != static_cast<std::uint32_t>(width) || h.askedHeight != static_cast<std::uint32_t>(height) ||
      h.width == 0 || h.height == 0 || h.width > kMostSide || h.height > kMostSide || !KnownFormat(h.format) ||
      h.reserved != 0)
    return false;
  // A 64 x 32 picture needs 64 * 4 * 32 = 8192 bytes, so its file must be 8248 bytes long; one
  // byte more or less and it is refused.
  const std::size_t pixelBytes = static_cast<std::size_t>(h.width) * 4 * h.height;
  return static_cast<std::size_t>(st.st_size) == sizeof(Header) + pixelBytes;
}

// The entry's name in `folder`, from the hash of the picture's bytes.
fs::path EntryPathOf(const fs::path& folder, std::uint64_t sourceHash, int width, int height, RasterStore::Kind kind) {
  // The longest name has 61 characters: 16 hash digits, two numbers of up to 11, two separators,
  // the 14 of the suffix and the 7 of the ending. A hash of 0x2a at 64x32 gives
  // 000000000000002a-64x32.raster.
  char name[96];
  std::snprintf(name, sizeof name, "%016llx-%dx%d%s.raster", static_cast<unsigned long long>(sourceHash), width, height,
                kind == RasterStore::Kind::kPremultiplied ? "-premultiplied" : "");
  return folder / name;
}

}  // namespace

// Entry names and both checksums come from this, so changing a constant or a step orphans every
// entry kept so far, packed ones too.
std::uint64_t HashBytes(std::span<const std::uint8_t> bytes) {
  // Four lanes of eight bytes, so the multiplications overlap; the tail byte by byte.
  std::array<std::uint64_t, 4> lane = {0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull, 0x94d049bb133111ebull,
                                       0x2545f4914f6cdd1dull};
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  // For 70 bytes this runs twice and leaves 6 for the tail loop; below 32 bytes the lanes keep
  // their starting values.
  while (left >= 32) {
    for (int i = 0; i < 4; ++i) {
      std::uint64_t w;
      // Copied rather than read through a pointer, since the bytes may start at any address.
      std::memcpy(&w, p + i * 8, 8);
      lane[i] = (lane[i] ^ w) * 0x100000001b3ull;
      // A multiplication carries changes only towards the high bits; the shift brings them back
      // down for the next round.
      lane[i] ^= lane[i] >> 29;
    }
    p += 32;
    left -= 32;
  }
  // Starting from the length tells apart inputs that differ only in how many bytes they have.
  std::uint64_t h = bytes.size();
  for (std::uint64_t l : lane) h = Mix(h ^ l);
  for (; left > 0; --left, ++p) h = (h ^ *p) * 0x100000001b3ull;
  return Mix(h);
}

RasterStore::RasterStore(fs::path folder, fs::path packed) : folder_(std::move(folder)), packed_(std::move(packed)) {}

// Names the place in the store's own folder only; it neither looks into the packed folder nor
// checks that the entry exists.
fs::path RasterStore::EntryPath(std::span<const std::uint8_t> source, int width, int height, Kind kind) const {
  return EntryPathOf(folder_, HashBytes(source), width, height, kind);
}

SDL_Surface* RasterStore::Read(std::span<const std::uint8_t> source, int width, int height) const {
  // The temporary store has no packed folder of its own, so this goes one level deep and no
  // further.
  if (!packed_.empty())
    if (SDL_Surface* surface = RasterStore(packed_).Read(source, width, height)) return surface;
  Header h{};
  Fd fd(-1);
  const std::uint64_t hash = HashBytes(source);
  if (!OpenEntry(EntryPathOf(folder_, hash, width, height, Kind::kStraight), kMagic, source, hash, width, height, fd,
                 h))
    return nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(h.width) * 4;
  const int w = static_cast<int>(h.width), hgt = static_cast<int>(h.height);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, hgt, 32, h.format);
  if (!surface) return nullptr;
  bool ok = true;
  // SDL may pad its rows. Without padding the file's pixels go in with one read; otherwise row by
  // row, since the file has no gaps.
  if (static_cast<std::size_t>(surface->pitch) == rowBytes) {
    ok = ReadAll(fd.get(), surface->pixels, rowBytes * h.height);
  } else {
    for (int y = 0; ok && y < hgt; ++y)
      ok = ReadAll(fd.get(), static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                   rowBytes);
  }
  // The checksum is taken from the surface itself, after the read, and is skipped when the read
  // failed.
  if (!ok || PixelsHash(static_cast<const std::uint8_t*>(surface->pixels), rowBytes,
                        static_cast<std::size_t>(surface->pitch), hgt) != h.pixelsHash) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

bool RasterStore::ReadPremultiplied(std::span<const std::uint8_t> source, int width, int height, int& madeWidth,
                                    int& madeHeight, std::vector<std::uint32_t>& pixels) const {
  if (!packed_.empty() && RasterStore(packed_).ReadPremultiplied(source, width, height, madeWidth, madeHeight, pixels))
    return true;
  // Whatever the caller had in `pixels` goes first, so each failure below leaves it empty. The
  // made size is set only on success.
  pixels.clear();
  Header h{};
  Fd fd(-1);
  const std::uint64_t hash = HashBytes(source);
  // The caller gets plain words with no format beside them, so an otherwise good entry in another
  // channel order is refused too.
  if (!OpenEntry(EntryPathOf(folder_, hash, width, height, Kind::kPremultiplied), kPremultipliedMagic, source, hash,
                 width, height, fd, h) ||
      h.format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  const std::size_t rowBytes = static_cast<std::size_t>(h.width) * 4;
  // Read straight into the caller's pixels, in one piece: no surface between the file and them.
  pixels.resize(static_cast<std::size_t>(h.width) * h.height);
  if (!ReadAll(fd.get(), pixels.data(), pixels.size() * 4) ||
      PixelsHash(reinterpret_cast<const std::uint8_t*>(pixels.data()), rowBytes, rowBytes,
                 static_cast<int>(h.height)) != h.pixelsHash) {
    pixels.clear();
    return false;
  }
  madeWidth = static_cast<int>(h.width);
  madeHeight = static_cast<int>(h.height);
  return true;
}

bool RasterStore::Write(std::span<const std::uint8_t> source, int width, int height, const SDL_Surface& surface) const {
  // A surface that must be locked does not offer its pixels for direct reading, so it is not kept.
  if (!surface.format || !KnownFormat(surface.format->format) || SDL_MUSTLOCK(&surface)) return false;
  return WriteEntry(Kind::kStraight, source, width, height, surface.w, surface.h, surface.format->format,
                    static_cast<const std::uint8_t*>(surface.pixels), static_cast<std::size_t>(surface.pitch));
}

bool RasterStore::WritePremultiplied(std::span<const std::uint8_t> source, int width, int height, int madeWidth,
                                     int madeHeight, std::span<const std::uint32_t> pixels) const {
  // WriteEntry gets a bare pointer and trusts the size given with it, so the count has to match
  // exactly here.
  if (madeWidth <= 0 || madeHeight <= 0 ||
      pixels.size() != static_cast<std::size_t>(madeWidth) * static_cast<std::size_t>(madeHeight))
    return false;
  return WriteEntry(Kind::kPremultiplied, source, width, height, madeWidth, madeHeight, SDL_PIXELFORMAT_ARGB8888,
                    reinterpret_cast<const std::uint8_t*>(pixels.data()), static_cast<std::size_t>(madeWidth) * 4);
}

bool RasterStore::WriteEntry(Kind kind, std::span<const std::uint8_t> source, int width, int height, int madeWidth,
                             int madeHeight, std::uint32_t format, const std::uint8_t* pixels,
                             std::size_t pitch) const {
  // The same limits as in OpenEntry, so that no entry is written which reading would refuse.
  if (width <= 0 || height <= 0 || madeWidth <= 0 || madeHeight <= 0 ||
      static_cast<std::uint32_t>(madeWidth) > kMostSide || static_cast<std::uint32_t>(madeHeight) > kMostSide ||
      !pixels)
    return false;
  const std::size_t rowBytes = static_cast<std::size_t>(madeWidth) * 4;
  // Zeroed as a whole: `reserved` is not set below, and OpenEntry insists that it is 0.
  Header h{};
  std::memcpy(h.magic, kind == Kind::kPremultiplied ? kPremultipliedMagic : kMagic, sizeof kMagic);
  h.sourceHash = HashBytes(source);
  h.sourceBytes = source.size();
  h.askedWidth = static_cast<std::uint32_t>(width);
  h.askedHeight = static_cast<std::uint32_t>(height);
  h.width = static_cast<std::uint32_t>(madeWidth);
  h.height = static_cast<std::uint32_t>(madeHeight);
  h.format = format;
  h.pixelsHash = PixelsHash(pixels, rowBytes, pitch, madeHeight);

  std::error_code ec;
  // The error is not looked at: without a folder the open below fails and the result is false.
  fs::create_directories(folder_, ec);
  const fs::path path = EntryPathOf(folder_, h.sourceHash, width, height, kind);
  // A name of this writer's own next to the entry, renamed over it once whole: readers see the
  // old entry or the new one. Entries need no flush to disk: a torn one fails its checks.
  static std::atomic<unsigned> writes{0};
  // The process id keeps programs apart and the counter keeps threads apart. Being in the same
  // folder, the file can be renamed without crossing file systems.
  const fs::path temporary =
      path.string() + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(writes.fetch_add(1));
  // O_EXCL makes a file left over under this very name a failure instead of something to write
  // into.
  Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return false;
  bool ok = WriteAll(fd.get(), &h, sizeof h);
  if (pitch == rowBytes) {
    ok = ok && WriteAll(fd.get(), pixels, rowBytes * static_cast<std::size_t>(madeHeight));
  } else {
    for (int y = 0; ok && y < madeHeight; ++y)
      ok = WriteAll(fd.get(), pixels + static_cast<std::size_t>(y) * pitch, rowBytes);
  }
  // Closed here because close can still report a failed write, and closed even if an earlier write
  // failed. Releasing first keeps the destructor from closing the number a second time.
  ok = ::close(fd.release()) == 0 && ok;
  if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

namespace {
// Made on first use, so it does not depend on the order in which globals are set up. No lock
// guards it, which is why it has to be set before other threads read it.
fs::path& PackedFolder() {
  static fs::path folder;
  return folder;
}
}  // namespace

RasterStore UserRasterStore() { return RasterStore(engine::CacheFolder() / "pictures", PackedFolder()); }

void SetPackedRasterFolder(fs::path folder) { PackedFolder() = std::move(folder); }

}  // namespace desktop

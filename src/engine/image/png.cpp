#include "engine/image/png.h"

#include <libdeflate.h>
#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/image/deflate_blocks.h"
#include "engine/platform/log.h"
#include "engine/platform/parallel_for.h"

namespace engine {
namespace {

// libdeflate's level 4 packs the game's flat, cartoon-like screens within a tenth of libpng's
// size at under a third of its time; lower levels are barely faster and a sixth larger.
constexpr int kDeflateLevel = 4;
constexpr int kMaxThreads = 8;
// Threads packing the bands unless asked for more: a screen photo packs in a few milliseconds on
// four, and each more would fault in a compressor of its own.
constexpr int kMostPackers = 4;
// A few bands a thread: parts of a screen (a photo, say) pack much slower than others.
constexpr std::size_t kBandsPerThread = 3;
// Below this much data the threads cost more than they save.
constexpr std::size_t kMinBandedBytes = std::size_t{1} << 20;
// Chunks may hold up to 2^31 - 1 bytes; very large pictures get several image-data chunks.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;
constexpr int kBytesPerPixel = 3;

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

void PutU32(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value >> 24);
  at[1] = static_cast<std::uint8_t>(value >> 16);
  at[2] = static_cast<std::uint8_t>(value >> 8);
  at[3] = static_cast<std::uint8_t>(value);
}

void AppendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
  const std::size_t start = out.size();
  out.resize(start + 12 + size);
  std::uint8_t* p = out.data() + start;
  PutU32(p, static_cast<std::uint32_t>(size));
  std::memcpy(p + 4, type, 4);
  if (size) std::memcpy(p + 8, data, size);
  PutU32(p + 8 + size, libdeflate_crc32(0, p + 4, size + 4));
}

// Screens are mostly flat colours and gradients, which the Up filter turns into long runs of
// zeros. Choosing a filter per row gains a percent or two for half again the time.
// Filters rows [first, last) of the picture into `out`, which holds every filtered row.
void FilterRows(const std::uint8_t* pixels, std::size_t rowBytes, std::size_t first, std::size_t last,
                std::uint8_t* out) {
  constexpr std::uint8_t kSub = 1, kUp = 2;
  for (std::size_t y = first; y < last; ++y) {
    const std::uint8_t* row = pixels + y * rowBytes;
    std::uint8_t* dst = out + y * (rowBytes + 1);
    if (y == 0) {
      // The top row has nothing above it: Sub.
      dst[0] = kSub;
      for (std::size_t i = 0; i < rowBytes; ++i)
        dst[1 + i] = static_cast<std::uint8_t>(i < kBytesPerPixel ? row[i] : row[i] - row[i - kBytesPerPixel]);
      continue;
    }
    const std::uint8_t* above = row - rowBytes;
    dst[0] = kUp;
    for (std::size_t i = 0; i < rowBytes; ++i) dst[1 + i] = static_cast<std::uint8_t>(row[i] - above[i]);
  }
}

// The whole filtered picture as one zlib stream, by one thread.
bool PackWhole(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& packed) {
  std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(kDeflateLevel));
  if (!compressor) return false;
  packed.resize(libdeflate_zlib_compress_bound(compressor.get(), size));
  const std::size_t n = libdeflate_zlib_compress(compressor.get(), data, size, packed.data(), packed.size());
  packed.resize(n);
  return n != 0;
}

// One band of the stream, packed on its own: raw deflate data that either ends the stream
// (`last`) or is left open on a byte boundary for the next band to follow. Each band starts with
// an empty window, which costs a percent or so of size.
struct Band {
  std::size_t begin = 0, end = 0;  // filtered bytes
  std::vector<std::uint8_t> packed;
  std::uint32_t adler = 1;
  bool ok = false;
};

// Compressors for the bands, one for each thread at work rather than one for each band: each
// is two thirds of a megabyte of fresh memory, its pages faulted in anew for every band that made one.
class Compressors {
 public:
  libdeflate_compressor* Take() {
    {
      const std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        libdeflate_compressor* c = idle_.back();
        idle_.pop_back();
        return c;
      }
    }
    libdeflate_compressor* c = libdeflate_alloc_compressor(kDeflateLevel);
    if (!c) return nullptr;
    const std::lock_guard lock(mutex_);
    all_.emplace_back(c);
    return c;
  }
  void Give(libdeflate_compressor* c) {
    const std::lock_guard lock(mutex_);
    idle_.push_back(c);
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<libdeflate_compressor, CompressorDeleter>> all_;
  std::vector<libdeflate_compressor*> idle_;
};

void PackBand(const std::uint8_t* data, Band& band, bool last, Compressors& compressors) {
  const std::size_t size = band.end - band.begin;
  band.adler = libdeflate_adler32(1, data + band.begin, size);
  libdeflate_compressor* compressor = compressors.Take();
  if (!compressor) return;
  band.packed.resize(libdeflate_deflate_compress_bound(compressor, size));
  const std::size_t n =
      libdeflate_deflate_compress(compressor, data + band.begin, size, band.packed.data(), band.packed.size());
  compressors.Give(compressor);
  band.packed.resize(n);
  band.ok = n != 0 && (last || LeaveStreamOpen(band.packed));
}

// Filters and packs the picture in bands, kBandsPerThread for each of `threads`, on `packers`
// threads, one zlib stream in the end.
bool PackInBands(const Picture& picture, std::size_t rowBytes, int threads, int packers, std::uint8_t* filtered,
                 std::vector<std::uint8_t>& packed) {
  const std::size_t height = static_cast<std::size_t>(picture.height);
  const std::size_t stride = rowBytes + 1;
  std::vector<Band> bands(std::min(height, static_cast<std::size_t>(threads) * kBandsPerThread));
  for (std::size_t i = 0; i < bands.size(); ++i) {
    bands[i].begin = height * i / bands.size() * stride;
    bands[i].end = height * (i + 1) / bands.size() * stride;
  }
  const int count = static_cast<int>(bands.size());
  ParallelFor parallel(std::clamp(packers, 1, count));
  parallel.Run(count, [&](int i) {
    FilterRows(picture.rgb.data(), rowBytes, bands[i].begin / stride, bands[i].end / stride, filtered);
  });
  Compressors compressors;
  parallel.Run(count, [&](int i) { PackBand(filtered, bands[i], i + 1 == count, compressors); });

  std::size_t total = 2 + 4;
  for (const Band& band : bands) {
    if (!band.ok) return false;
    total += band.packed.size();
  }
  packed.clear();
  packed.reserve(total);
  // zlib header: deflate with a 32 KiB window, default level, no preset dictionary.
  packed.push_back(0x78);
  packed.push_back(0x9c);
  std::uint32_t adler = 1;
  for (const Band& band : bands) {
    packed.insert(packed.end(), band.packed.begin(), band.packed.end());
    adler = static_cast<std::uint32_t>(adler32_combine(adler, band.adler, static_cast<z_off_t>(band.end - band.begin)));
  }
  packed.resize(packed.size() + 4);
  PutU32(packed.data() + packed.size() - 4, adler);
  return true;
}

// The processors this process may run on (fewer than the machine has when it is pinned).
int ProcessorsToRunOn() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

int ThreadsFor(const PNGOptions& options, std::size_t filteredSize) {
  if (filteredSize < kMinBandedBytes) return 1;
  if (options.threads > 0) return options.threads;
  return std::clamp(ProcessorsToRunOn(), 1, kMaxThreads);
}

}  // namespace

std::vector<std::uint8_t> EncodePNG(const Picture& picture, const PNGOptions& options) {
  if (!picture.valid()) {
    Log::Error("PNG: cannot encode a picture of " + std::to_string(picture.width) + "x" +
               std::to_string(picture.height) + " with " + std::to_string(picture.rgb.size()) + " bytes");
    return {};
  }
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * kBytesPerPixel;
  const std::size_t height = static_cast<std::size_t>(picture.height);
  const std::size_t filteredSize = (rowBytes + 1) * height;
  std::unique_ptr<std::uint8_t[]> filtered;
  std::vector<std::uint8_t> packed;
  bool ok = false;
  try {
    // Every byte is written before it is read, so the filtered rows are not zeroed: their fresh
    // memory is first touched by the threads that filter the bands, each its own.
    filtered.reset(new std::uint8_t[filteredSize]);
    const int threads = ThreadsFor(options, filteredSize);
    if (threads > 1) {
      const int packers = options.packers > 0 ? options.packers : std::min(threads, kMostPackers);
      ok = PackInBands(picture, rowBytes, threads, packers, filtered.get(), packed);
      if (!ok) {
        // Every row is filtered by then: one stream still does.
        Log::Warning("PNG: the bands could not be joined; packing the picture in one piece");
        ok = PackWhole(filtered.get(), filteredSize, packed);
      }
    } else {
      FilterRows(picture.rgb.data(), rowBytes, 0, height, filtered.get());
      ok = PackWhole(filtered.get(), filteredSize, packed);
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) {
    Log::Error("PNG: compression failed");
    return {};
  }

  std::vector<std::uint8_t> out;
  out.reserve(8 + 25 + packed.size() + 12 * (packed.size() / kMaxChunk + 1) + 12);
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.resize(sizeof kSignature);
  std::memcpy(out.data(), kSignature, sizeof kSignature);

  std::uint8_t header[13];
  PutU32(header, static_cast<std::uint32_t>(picture.width));
  PutU32(header + 4, static_cast<std::uint32_t>(picture.height));
  header[8] = 8;   // bits per channel
  header[9] = 2;   // colour type: RGB
  header[10] = 0;  // deflate
  header[11] = 0;  // adaptive filtering, one filter byte per row
  header[12] = 0;  // not interlaced
  AppendChunk(out, "IHDR", header, sizeof header);
  for (std::size_t at = 0; at < packed.size(); at += kMaxChunk)
    AppendChunk(out, "IDAT", packed.data() + at, std::min(kMaxChunk, packed.size() - at));
  AppendChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace engine

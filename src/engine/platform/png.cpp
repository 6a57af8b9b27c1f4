#include "engine/platform/png.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "engine/platform/log.h"

namespace engine {
namespace {

// libdeflate's level 3 keeps photos of the game's flat, cartoon-like screens within a sixth of
// zlib's default size at about a quarter of the time; level 1 is barely faster but a third larger.
constexpr int kDeflateLevel = 3;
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
void FilterRows(const std::uint8_t* pixels, std::size_t rowBytes, std::size_t height, std::uint8_t* out) {
  constexpr std::uint8_t kSub = 1, kUp = 2;
  // The top row has nothing above it: Sub.
  out[0] = kSub;
  for (std::size_t i = 0; i < rowBytes; ++i)
    out[1 + i] = static_cast<std::uint8_t>(i < kBytesPerPixel ? pixels[i] : pixels[i] - pixels[i - kBytesPerPixel]);
  for (std::size_t y = 1; y < height; ++y) {
    const std::uint8_t* row = pixels + y * rowBytes;
    const std::uint8_t* above = row - rowBytes;
    std::uint8_t* dst = out + y * (rowBytes + 1);
    dst[0] = kUp;
    for (std::size_t i = 0; i < rowBytes; ++i) dst[1 + i] = static_cast<std::uint8_t>(row[i] - above[i]);
  }
}

}  // namespace

std::vector<std::uint8_t> EncodePNG(const Picture& picture) {
  if (!picture.valid()) {
    Log::Error("PNG: cannot encode a picture of " + std::to_string(picture.width) + "x" +
               std::to_string(picture.height) + " with " + std::to_string(picture.rgb.size()) + " bytes");
    return {};
  }
  std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(kDeflateLevel));
  if (!compressor) {
    Log::Error("PNG: out of memory for the compressor");
    return {};
  }

  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * kBytesPerPixel;
  const std::size_t height = static_cast<std::size_t>(picture.height);
  const std::size_t filteredSize = (rowBytes + 1) * height;
  // Not zeroed: every byte is written before it is read.
  std::unique_ptr<std::uint8_t[]> filtered(new std::uint8_t[filteredSize]);
  FilterRows(picture.rgb.data(), rowBytes, height, filtered.get());

  const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filteredSize);
  std::unique_ptr<std::uint8_t[]> packed(new std::uint8_t[bound]);
  const std::size_t packedSize =
      libdeflate_zlib_compress(compressor.get(), filtered.get(), filteredSize, packed.get(), bound);
  if (packedSize == 0) {
    Log::Error("PNG: compression failed");
    return {};
  }

  std::vector<std::uint8_t> out;
  out.reserve(8 + 25 + packedSize + 12 * (packedSize / kMaxChunk + 1) + 12);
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
  for (std::size_t at = 0; at < packedSize; at += kMaxChunk)
    AppendChunk(out, "IDAT", packed.get() + at, std::min(kMaxChunk, packedSize - at));
  AppendChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace engine

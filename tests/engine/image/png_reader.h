#pragma once
// Test helper: reads PNG files back with an independent decoder (libspng), checking every
// chunk's CRC and the zlib checksum on the way.
#include <spng.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/image/picture.h"

namespace engine::testing {

struct DecodedPNG {
  Picture picture;
  int bitDepth = 0;
  int colorType = 0;
};

inline std::optional<DecodedPNG> ReadPNG(std::span<const std::uint8_t> bytes) {
  spng_ctx* ctx = spng_ctx_new(0);
  if (!ctx) return std::nullopt;
  std::optional<DecodedPNG> out;
  spng_ihdr ihdr{};
  std::size_t size = 0;
  if (spng_set_png_buffer(ctx, bytes.data(), bytes.size()) == 0 && spng_get_ihdr(ctx, &ihdr) == 0 &&
      spng_decoded_image_size(ctx, SPNG_FMT_RGB8, &size) == 0) {
    DecodedPNG decoded;
    decoded.bitDepth = ihdr.bit_depth;
    decoded.colorType = ihdr.color_type;
    decoded.picture.width = static_cast<int>(ihdr.width);
    decoded.picture.height = static_cast<int>(ihdr.height);
    decoded.picture.rgb.resize(size);
    // Reading on to the end checks the image data's own CRC and the final chunk too.
    if (spng_decode_image(ctx, decoded.picture.rgb.data(), size, SPNG_FMT_RGB8, 0) == 0 && spng_decode_chunks(ctx) == 0)
      out = std::move(decoded);
  }
  spng_ctx_free(ctx);
  return out;
}

inline std::optional<DecodedPNG> ReadPNG(const std::string& bytes) {
  return ReadPNG(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace engine::testing

/*
 * Decodes a PNG through libspng into a flat pixel buffer and counts the pixels where two such
 * pictures differ.
 */
#pragma once
// Reads a screenshot the program saved, as 8-bit RGB.
#include <spng.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace e2e {

struct Png {
  std::size_t width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // Rows are packed without padding, three bytes a pixel: at width 1280, (2, 1) starts at byte
  // 3846. Nothing checks the range.
  unsigned char* at(std::size_t x, std::size_t y) { return &rgb[(y * width + x) * 3]; }
};

inline bool ReadPng(const std::filesystem::path& file, Png& png) {
  // The decoder reads from this buffer without copying it, so it must outlive the decode.
  const std::string bytes = ReadText(file);
  spng_ctx* ctx = spng_ctx_new(0);
  spng_set_png_buffer(ctx, bytes.data(), bytes.size());
  spng_ihdr ihdr{};
  std::size_t size = 0;
  bool ok = spng_get_ihdr(ctx, &ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_RGB8, &size) == 0;
  if (ok) {
    png.width = ihdr.width;
    png.height = ihdr.height;
    png.rgb.resize(size);
    ok = spng_decode_image(ctx, png.rgb.data(), size, SPNG_FMT_RGB8, 0) == 0;
  }
  spng_ctx_free(ctx);
  return ok;
}

// Pixels that differ clearly between two pictures of the same size, inside a box.
inline int Changed(Png& a, Png& b, std::size_t x0, std::size_t y0, std::size_t x1, std::size_t y1) {
  int changed = 0;
  for (std::size_t y = y0; y < y1; ++y)
    for (std::size_t x = x0; x < x1; ++x) {
      // The box must fit both pictures; x1 and y1 are excluded.
      const unsigned char *p = a.at(x, y), *q = b.at(x, y);
      // Bytes promote to int, so differences can go negative before abs; 20 per channel sums to 60
      // and doesn't count.
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++changed;
    }
  return changed;
}

}  // namespace e2e

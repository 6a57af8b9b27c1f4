#pragma once
// PNG writing for photos: a full screen is encoded on every share, so this is built for speed.
// Decoding is not needed by the engine (the front end loads its images itself).
#include <cstdint>
#include <vector>

#include "engine/image/picture.h"

namespace engine {

struct PNGOptions {
  // Threads to encode with: 0 for as many as the machine has (up to 8). Large pictures are cut
  // into bands of rows that are packed side by side and joined into one stream.
  int threads = 0;
  // Threads that pack those bands side by side: 0 for at most 4 (each packing thread's compressor
  // is two thirds of a megabyte of fresh memory). The bands, and so the file's bytes, depend only
  // on `threads`, never on this.
  int packers = 0;
};

// The picture as an 8-bit RGB PNG file. Empty (with an error line) if the picture is not valid.
// Safe to call from several threads at once.
std::vector<std::uint8_t> EncodePNG(const Picture& picture, const PNGOptions& options = {});

}  // namespace engine

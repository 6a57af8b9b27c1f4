#pragma once
// A captured screen: what the photo shoot saves, shows and shares.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// 8-bit red, green, blue per pixel, no alpha, rows from top to bottom, no padding.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;

  // Non-empty and the pixel buffer matches the size.
  bool valid() const;
};

// The front end reads the screen back as red, green, blue, alpha bytes.
struct PictureRGBA {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// Drops the alpha. `pitchBytes` is the distance between rows (0: width * 4); `bottomUp` for
// read-backs that deliver the lowest row first. An empty Picture if the sizes do not fit.
Picture PictureFromRGBA(std::span<const std::uint8_t> rgba, int width, int height, int pitchBytes = 0,
                        bool bottomUp = false);
Picture ToPicture(const PictureRGBA& picture);

}  // namespace engine

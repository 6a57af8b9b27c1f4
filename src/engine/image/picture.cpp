/*
 * Copies pixel read-backs into tightly packed three-byte rows, top row first, and answers input
 * that cannot fill the stated size with an empty Picture, for which valid() is false.
 */
#include "engine/image/picture.h"

#include <cstddef>

namespace engine {

bool Picture::valid() const {
  return width > 0 && height > 0 &&
         rgb.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
}

Picture PictureFromRGBA(std::span<const std::uint8_t> rgba, int width, int height, int pitchBytes, bool bottomUp) {
  if (width <= 0 || height <= 0) return {};
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = static_cast<std::size_t>(height);
  const std::size_t pitch = pitchBytes == 0 ? w * 4 : static_cast<std::size_t>(pitchBytes);
  // The last row needs only its pixels, not a full pitch: a 2x2 picture with pitch 12 needs 12 + 8
  // = 20 bytes. The sign is tested on the int because a negative pitch has become a huge size_t by
  // now.
  if (pitchBytes < 0 || pitch < w * 4 || rgba.size() < pitch * (h - 1) + w * 4) return {};

  Picture out;
  out.width = width;
  out.height = height;
  out.rgb.resize(w * h * 3);
  std::uint8_t* dst = out.rgb.data();
  for (std::size_t y = 0; y < h; ++y) {
    const std::uint8_t* src = rgba.data() + (bottomUp ? h - 1 - y : y) * pitch;
    for (std::size_t x = 0; x < w; ++x, src += 4, dst += 3) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
    }
  }
  return out;
}

Picture ToPicture(const PictureRGBA& picture) { return PictureFromRGBA(picture.rgba, picture.width, picture.height); }

}  // namespace engine

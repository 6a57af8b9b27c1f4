#pragma once
// The gallery's JPEG: a baseline JPEG with the standard Huffman tables, byte for byte the file
// stb_image_write writes for the same picture and quality (the float DCT and its rounding
// included), so pictures already saved and compared keep their bytes. Qualities of 90 and below
// halve the colour both ways (4:2:0), above 90 keep it whole (4:4:4).
#include <cstdint>
#include <vector>

#include "engine/image/picture.h"

namespace engine {

// `quality` 1 to 100 (outside that it is clamped; 0 means 90). Empty when the picture is not valid
// or a side is over 65535 pixels, which a JPEG cannot name.
std::vector<std::uint8_t> EncodeJPEG(const Picture& picture, int quality);

}  // namespace engine

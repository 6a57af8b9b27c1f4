/*
 * Sizes an image to its sprite; without one the size stays.
 */
#include "engine/render/image.h"

namespace engine {

void Image::SetNativeSize() {
  if (sprite) size = sprite->pixelSize();
}

}  // namespace engine

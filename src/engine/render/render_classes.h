#pragma once

namespace engine {

// Registers the render components (SpriteRenderer, Canvas, Image, Text, Camera) and the sprite
// loader; safe to call more than once.
void RegisterRenderClasses();

}  // namespace engine

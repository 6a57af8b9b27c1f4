#pragma once
// Draws the engine's draw list with an SDL renderer into its current target: pictures with their
// corners and picture area (any turn, size or mirroring), tinted, with alpha; plain rectangles;
// and texts inside their boxes.
#include <SDL.h>

#include <string>

#include "desktop/sdl_painter/text_cache.h"
#include "desktop/sdl_painter/texture_cache.h"
#include "engine/image/picture.h"
#include "engine/render/draw_list.h"

namespace desktop {

class DrawListRenderer {
 public:
  explicit DrawListRenderer(SDL_Renderer* renderer, float svgScale = 1);

  // Fills the current viewport with the list's colour and draws every item, in design pixels
  // scaled by `scale` (the target's pixels per design pixel).
  void Draw(const engine::DrawList& list, float scale = 1);

  TextureCache& textures() { return textures_; }
  TextCache& texts() { return texts_; }
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  void DrawSprite(const engine::DrawItem& item, float scale);
  void DrawRect(const engine::DrawItem& item, float scale);
  void DrawText(const engine::DrawItem& item, float scale);

  SDL_Renderer* renderer_;
  FontBook fonts_;
  TextureCache textures_;
  TextCache texts_;
  long long frames_ = 0;
};

// Reads the renderer's current target back as an 8-bit RGB picture of the given size.
bool ReadPixels(SDL_Renderer* renderer, int width, int height, engine::Picture& out, std::string& error);

}  // namespace desktop

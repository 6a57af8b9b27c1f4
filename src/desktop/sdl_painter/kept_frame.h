#pragma once
// The window's last frame, kept in a texture at the window's size: each new frame redraws only
// the parts of the screen that changed into it (see runner/changed_areas.h), and the window then
// shows it whole. An idle screen with a few small animations costs a few small patches a frame.
#include <SDL.h>

#include "desktop/sdl_painter/draw_list_renderer.h"
#include "engine/render/draw_list.h"

namespace desktop {

class KeptFrame {
 public:
  KeptFrame(SDL_Renderer* renderer, DrawListRenderer& draw) : renderer_(renderer), draw_(draw) {}
  ~KeptFrame();
  KeptFrame(const KeptFrame&) = delete;
  KeptFrame& operator=(const KeptFrame&) = delete;

  // Brings the frame up to `list`, drawn at `scale` output pixels per design pixel into a frame of
  // `width` x `height`. Leaves the renderer's target as it found it. False when no frame could be
  // made; the caller then draws the list itself.
  bool Update(const engine::DrawList& list, int width, int height, float scale);
  SDL_Texture* texture() const { return texture_; }
  // The next update draws the whole frame (the driver lost the texture's contents).
  void Forget() { width_ = height_ = 0; }

 private:
  SDL_Renderer* renderer_;
  DrawListRenderer& draw_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  engine::DrawList drawn_;
};

}  // namespace desktop

#pragma once
// Rendered texts as textures of an SDL renderer: each distinct (text, size, weight, box width,
// alignment) is drawn once in white and tinted when drawn. Texts unused for a while are dropped.
#include <SDL.h>

#include <string>
#include <unordered_map>

#include "desktop/fonts.h"

namespace desktop {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontBook& fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // An empty texture when there is no font.
  TextTexture Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, engine::TextAlign align,
                  int outline = 0);
  // Ends a frame; drops texts not drawn in the last few seconds.
  void EndFrame();
  void Clear();

 private:
  struct Entry {
    TextTexture text;
    long long lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  FontBook& fonts_;
  std::unordered_map<std::string, Entry> entries_;
  long long frame_ = 0;
};

}  // namespace desktop

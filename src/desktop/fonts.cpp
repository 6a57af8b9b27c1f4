#include "desktop/fonts.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"

namespace desktop {

FontBook::FontBook(std::string regular, std::string bold) : regular_(std::move(regular)), bold_(std::move(bold)) {}

FontBook::~FontBook() {
  // Fonts die with the library; closing them after it has shut down would touch freed memory.
  if (!TTF_WasInit()) return;
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* FontBook::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string& file = bold ? bold_ : regular_;
  TTF_Font* font = TTF_WasInit() ? TTF_OpenFont(file.c_str(), pixelSize) : nullptr;
  if (!font && !warned_) {
    engine::Log::Error("text: cannot open the font " + file + ": " + TTF_GetError());
    warned_ = true;
  }
  fonts_[key] = font;
  return font;
}

SDL_Surface* FontBook::Render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                              engine::TextAlign align) {
  if (text.empty()) return nullptr;
  TTF_Font* font = Font(std::clamp(pixelSize, 1, 400), bold);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, align == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
}

int TextPixelSize(const engine::DrawItem& item, float scale) {
  return std::clamp(static_cast<int>(std::lround(item.fontSize * scale)), 1, 400);
}

int TextWrapWidth(const engine::DrawItem& item, float scale) {
  return static_cast<int>((item.corners[1] - item.corners[0]).length() * scale);
}

void PlaceText(const engine::DrawItem& item, float scale, int w, int h, engine::Vec2 (&out)[4]) {
  const engine::Vec2 origin = item.corners[0] * scale;
  const engine::Vec2 across = (item.corners[1] - item.corners[0]) * scale;
  const engine::Vec2 down = (item.corners[3] - item.corners[0]) * scale;
  const float boxW = std::max(across.length(), 1e-3f), boxH = std::max(down.length(), 1e-3f);
  const float tw = static_cast<float>(w), th = static_cast<float>(h);
  float x = (boxW - tw) * 0.5f;
  if (item.align == engine::TextAlign::Left) x = 0;
  if (item.align == engine::TextAlign::Right) x = boxW - tw;
  const float y = (boxH - th) * 0.5f;
  const engine::Vec2 ex = across / boxW, ey = down / boxH;
  auto at = [&](float px, float py) { return origin + ex * px + ey * py; };
  out[0] = at(x, y);
  out[1] = at(x + tw, y);
  out[2] = at(x + tw, y + th);
  out[3] = at(x, y + th);
}

std::string TextKey(const std::string& text, int pixelSize, bool bold, int wrapWidth, engine::TextAlign align) {
  std::string key = text;
  key += '\x1f' + std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
         std::to_string(static_cast<int>(align));
  return key;
}

}  // namespace desktop

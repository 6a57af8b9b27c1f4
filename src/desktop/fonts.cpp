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

SDL_Surface* FontBook::Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, engine::TextAlign align,
                              int outline) {
  if (text.empty()) return nullptr;
  TTF_Font* font = Font(std::clamp(pixelSize, 1, 400), bold);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, align == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  // The outline is the letters grown by `outline` pixels: the wrapping width grows with them.
  const int ring = std::clamp(outline, 0, 64);
  TTF_SetFontOutline(font, ring);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
      font, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0) + (wrapWidth > 0 ? 2 * ring : 0)));
  TTF_SetFontOutline(font, 0);
  return s;
}

int TextPixelSize(const engine::DrawItem& item, float scale) {
  return std::clamp(static_cast<int>(std::lround(item.fontSize * scale)), 1, 400);
}

int TextWrapWidth(const engine::DrawItem& item, float scale) {
  return static_cast<int>((item.corners[1] - item.corners[0]).length() * scale);
}

int TextOutline(const engine::DrawItem& item, float scale) {
  if (item.outline <= 0) return 0;
  return std::clamp(static_cast<int>(std::lround(item.outline * scale)), 1, 64);
}

void PlaceText(const engine::DrawItem& item, float scale, int w, int h, engine::Vec2 (&out)[4]) {
  const engine::Vec2 origin = item.corners[0] * scale;
  const engine::Vec2 across = (item.corners[1] - item.corners[0]) * scale;
  const engine::Vec2 down = (item.corners[3] - item.corners[0]) * scale;
  const float boxW = std::max(across.length(), 1e-3f), boxH = std::max(down.length(), 1e-3f);
  const float tw = static_cast<float>(w), th = static_cast<float>(h);
  float x = (boxW - tw) * 0.5f;
  // An outline's picture is wider than the letters by its ring on each side.
  const float ring = static_cast<float>(TextOutline(item, scale));
  if (item.align == engine::TextAlign::Left) x = -ring;
  if (item.align == engine::TextAlign::Right) x = boxW - tw + ring;
  const float y = (boxH - th) * 0.5f;
  const engine::Vec2 ex = across / boxW, ey = down / boxH;
  auto at = [&](float px, float py) { return origin + ex * px + ey * py; };
  out[0] = at(x, y);
  out[1] = at(x + tw, y);
  out[2] = at(x + tw, y + th);
  out[3] = at(x, y + th);
}

std::string TextKey(const std::string& text, int pixelSize, bool bold, int wrapWidth, engine::TextAlign align,
                    int outline) {
  std::string key = text;
  key += '\x1f' + std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
         std::to_string(static_cast<int>(align));
  if (outline > 0) key += "o" + std::to_string(outline);
  return key;
}

}  // namespace desktop

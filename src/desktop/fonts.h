#pragma once
// The game's two fonts (regular and bold) at every size asked for, and texts drawn with them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/render/draw_list.h"

namespace desktop {

// A font file's bytes, mapped (or read) once and shared by every size opened from it: each size
// reads its glyphs from memory instead of seeking and reading the file again and again.
class FontFile {
 public:
  // Empty (with `error` saying why) when the file cannot be opened or read.
  static std::unique_ptr<FontFile> Open(const std::string& path, std::string& error);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;
  const void* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  FontFile() = default;
  const void* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::string read_;  // the bytes, where the file could not be mapped
};

class FontBook {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  explicit FontBook(std::string regular = kRegularFont, std::string bold = kBoldFont);
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // White text with alpha, lines wrapped at `wrapWidth` pixels (0: only at line breaks). Null
  // when the font cannot be opened (one error line) or the text is empty.
  // With `outline` pixels, only the ring that wide round the letters (the picture grows by it on
  // every side).
  SDL_Surface* Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, engine::TextAlign align,
                      int outline = 0);

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  std::string regular_, bold_;
  // Declared before the fonts, so they are closed before their bytes go.
  std::unique_ptr<FontFile> files_[2];  // regular, bold; opened with their first size
  bool opened_[2] = {false, false};
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  bool warned_ = false;
};

// Where a text of w x h pixels goes inside its item's box (scaled by `scale`): aligned across,
// centred up and down, turned and mirrored with the box. Corners in the box's order.
void PlaceText(const engine::DrawItem& item, float scale, int w, int h, engine::Vec2 (&out)[4]);
// The font size and wrapping width a text item is drawn with at `scale`.
int TextPixelSize(const engine::DrawItem& item, float scale);
int TextWrapWidth(const engine::DrawItem& item, float scale);
// The outline's width in pixels a text item is drawn with at `scale` (0: the letters themselves).
int TextOutline(const engine::DrawItem& item, float scale);
// The key of a rendered text, for the renderers' caches of drawn texts.
std::string TextKey(const std::string& text, int pixelSize, bool bold, int wrapWidth, engine::TextAlign align,
                    int outline = 0);

}  // namespace desktop

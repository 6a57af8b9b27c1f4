/*
 * Draws strings as white surfaces and works out where they go in a draw item's box. The book opens
 * each font file at its first use and keeps one font per size and weight; rendering fetches that
 * font, sets its alignment and outline, then draws. The free functions derive the size, wrapping
 * width and outline from an item and a scale, and turn the finished surface's size into four
 * corners. SDL_ttf has to be running when a font is first asked for, and still running when the
 * book goes for its fonts to be closed.
 */
#include "desktop/fonts.h"

#include <algorithm>
#include <cmath>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/platform/log.h"
#include "engine/platform/regular_file.h"

namespace desktop {
namespace {
// Far larger than any font the game uses; a larger file is not a font worth opening.
constexpr std::uint64_t kMostFontBytes = 64u << 20;
}  // namespace

std::unique_ptr<FontFile> FontFile::Open(const std::string& path, std::string& error) {
  std::unique_ptr<FontFile> file(new FontFile());
#ifndef _WIN32
  // Mapped, only the pages of the glyphs drawn are ever read into memory.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  // O_NONBLOCK keeps the open from waiting on a pipe without a writer; this check then lets only a
  // regular file of 1 byte to 64 MiB be mapped.
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<std::uint64_t>(st.st_size) <= kMostFontBytes) {
    void* at = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (at != MAP_FAILED) {
      // Glyphs are read here and there: no pages around the one asked for.
      madvise(at, static_cast<std::size_t>(st.st_size), MADV_RANDOM);
      file->data_ = at;
      file->size_ = static_cast<std::size_t>(st.st_size);
      file->mapped_ = true;
    }
  }
  // The mapping stays valid after its descriptor is closed.
  if (fd >= 0) close(fd);
  if (file->mapped_) return file;
#endif
  // Whatever kept the file from being mapped, it is read whole instead, and this path alone sets
  // the error.
  engine::FileRead read = engine::ReadRegularFile(path, kMostFontBytes);
  if (!read.ok()) {
    error = read.error.empty() ? "cannot be read" : read.error;
    return nullptr;
  }
  if (read.bytes.empty()) {
    error = "the file is empty";
    return nullptr;
  }
  // Moved into the object before data_ is taken, since data_ points into this string; it must not
  // change afterwards.
  file->read_ = std::move(read.bytes);
  file->data_ = file->read_.data();
  file->size_ = file->read_.size();
  return file;
}

FontFile::~FontFile() {
#ifndef _WIN32
  if (mapped_) munmap(const_cast<void*>(data_), size_);
#endif
}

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
  std::string why;
  // Marked before the attempt, so a file that fails is not opened again for every new size.
  if (!opened_[bold]) {
    opened_[bold] = true;
    files_[bold] = FontFile::Open(file, why);
  }
  TTF_Font* font = nullptr;
  if (const FontFile* bytes = files_[bold].get(); bytes && TTF_WasInit()) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The font closes its reader with itself; the bytes stay with the book.
    font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) why = TTF_GetError();
  } else if (why.empty()) {
    why = TTF_WasInit() ? "cannot be read" : "the text library is not started";
  }
  // One flag serves both weights and all sizes: only the book's first failure is logged.
  if (!font && !warned_) {
    engine::Log::Error("text: cannot open the font " + file + ": " + why);
    warned_ = true;
  }
  // A null is kept too, so a size that failed is not tried again.
  fonts_[key] = font;
  return font;
}

SDL_Surface* FontBook::Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, engine::TextAlign align,
                              int outline) {
  if (text.empty()) return nullptr;
  TTF_Font* font = Font(std::clamp(pixelSize, 1, 400), bold);
  if (!font) return nullptr;
  // The font is shared by every text of this size and weight, so the alignment is set anew for
  // each drawing.
  TTF_SetFontWrappedAlign(font, align == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  // The outline is the letters grown by `outline` pixels: the wrapping width grows with them.
  const int ring = std::clamp(outline, 0, 64);
  TTF_SetFontOutline(font, ring);
  // A wrapping width of 200 with a ring of 3 becomes 206; a width of 0 stays 0, which wraps only
  // at line breaks.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
      font, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0) + (wrapWidth > 0 ? 2 * ring : 0)));
  TTF_SetFontOutline(font, 0);
  return s;
}

int TextPixelSize(const engine::DrawItem& item, float scale) {
  return std::clamp(static_cast<int>(std::lround(item.fontSize * scale)), 1, 400);
}

// The length of the box's top edge, so turning the box does not change the wrapping.
int TextWrapWidth(const engine::DrawItem& item, float scale) {
  return static_cast<int>((item.corners[1] - item.corners[0]).length() * scale);
}

int TextOutline(const engine::DrawItem& item, float scale) {
  if (item.outline <= 0) return 0;
  // At least 1, so a thin outline scaled down, say to 0.3, does not round to 0 and draw the plain
  // letters instead.
  return std::clamp(static_cast<int>(std::lround(item.outline * scale)), 1, 64);
}

void PlaceText(const engine::DrawItem& item, float scale, int w, int h, engine::Vec2 (&out)[4]) {
  const engine::Vec2 origin = item.corners[0] * scale;
  const engine::Vec2 across = (item.corners[1] - item.corners[0]) * scale;
  const engine::Vec2 down = (item.corners[3] - item.corners[0]) * scale;
  // The small floor keeps a box without width or height from dividing by zero below.
  const float boxW = std::max(across.length(), 1e-3f), boxH = std::max(down.length(), 1e-3f);
  const float tw = static_cast<float>(w), th = static_cast<float>(h);
  float x = (boxW - tw) * 0.5f;
  // An outline's picture is wider than the letters by its ring on each side.
  const float ring = static_cast<float>(TextOutline(item, scale));
  // The ring hangs outside the box so the letters themselves meet its edge: in a box 200 wide, a
  // picture 86 wide with a ring of 3 starts at -3 on the left or at 117 on the right.
  if (item.align == engine::TextAlign::Left) x = -ring;
  if (item.align == engine::TextAlign::Right) x = boxW - tw + ring;
  const float y = (boxH - th) * 0.5f;
  // Unit steps along the box's own edges; they carry its turning and mirroring into the corners.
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
  // The separator ends the text, so digits in it cannot run into the size: "Hi" at 24 bold,
  // wrapped at 300, gives "Hi", the separator, then "24b300/" and the alignment's number.
  key += '\x1f' + std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
         std::to_string(static_cast<int>(align));
  if (outline > 0) key += "o" + std::to_string(outline);
  return key;
}

}  // namespace desktop

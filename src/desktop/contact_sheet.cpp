// contact_sheet OUT.png SHOT.png...: the screenshots of a run side by side in one picture, each
// shrunk to a quarter of its size with its file name under it, in the order given, six a row.
// scripts/play writes one of the demo's screenshots so the whole game shows in one picture.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/fonts.h"

namespace {

constexpr int kColumns = 6;
constexpr int kThumbWidth = 320, kThumbHeight = 180;
constexpr int kGap = 12, kLabel = 26;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png SHOT.png...\n");
    return 2;
  }
  // IMG_Init returns the formats it loaded, so 0 means failure there, while TTF_Init returns 0 on
  // success.
  if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "contact_sheet: %s\n", SDL_GetError());
    return 1;
  }
  const int count = argc - 2;
  // Rounds up, so a part-filled last row still counts: 7 shots give (7 + 5) / 6 = 2 rows.
  const int rows = (count + kColumns - 1) / kColumns;
  const int cellW = kThumbWidth + kGap, cellH = kThumbHeight + kLabel + kGap;
  // Each cell carries the gap on its right and below it, and the extra kGap is the left and top
  // margin: six shots need 12 + 6 * 332 = 2004 by 12 + 218 = 230 pixels. Fewer than six make a
  // narrower sheet.
  Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, kGap + std::min(count, kColumns) * cellW, kGap + rows * cellH, 32,
                                               SDL_PIXELFORMAT_RGBA32));
  if (!sheet) {
    std::fprintf(stderr, "contact_sheet: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 40, 36, 48, 255));
  int failed = 0;
  {
    // This block ends the book before TTF_Quit; afterwards its destructor would leave the fonts
    // unclosed.
    desktop::FontBook fonts;
    for (int i = 0; i < count; ++i) {
      const char* file = argv[i + 2];
      const int x = kGap + (i % kColumns) * cellW, y = kGap + (i / kColumns) * cellH;
      Surface shot(IMG_Load(file));
      // A shot that fails leaves its cell empty, so the others keep their places; the sheet is
      // still saved, but the program returns 1.
      if (!shot) {
        std::fprintf(stderr, "contact_sheet: %s: %s\n", file, IMG_GetError());
        ++failed;
        continue;
      }
      Surface rgba(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0));
      // The whole shot is stretched to 320 x 180 whatever its shape; only one of 1280 x 720 is
      // shrunk to exactly a quarter.
      SDL_Rect to{x, y, kThumbWidth, kThumbHeight};
      if (!rgba || SDL_BlitScaled(rgba.get(), nullptr, sheet.get(), &to) != 0) {
        std::fprintf(stderr, "contact_sheet: %s: %s\n", file, SDL_GetError());
        ++failed;
        continue;
      }
      const std::string name = std::filesystem::path(file).stem().string();
      // Without a font there is no label, and that does not count as a failure.
      if (Surface label{fonts.Render(name, 16, false, kThumbWidth, engine::TextAlign::Left)}) {
        SDL_SetSurfaceBlendMode(label.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect at{x, y + kThumbHeight + 4, label->w, label->h};
        SDL_BlitSurface(label.get(), nullptr, sheet.get(), &at);
      }
    }
  }
  const int saved = IMG_SavePNG(sheet.get(), argv[1]);
  if (saved != 0) std::fprintf(stderr, "contact_sheet: %s: %s\n", argv[1], IMG_GetError());
  TTF_Quit();
  IMG_Quit();
  return saved != 0 || failed > 0 ? 1 : 0;
}

// icon_png SVG SIZE OUT.png: draws the game's icon at SIZE x SIZE pixels for the desktop's icon
// theme, with the same SVG reader as the game's window icon.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon_png SVG SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 1 || size > 4096) {
    std::fprintf(stderr, "icon_png: the size %s is not a number of pixels from 1 to 4096\n", argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!icon) {
    std::fprintf(stderr, "icon_png: cannot read %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  const bool square = icon->w == size && icon->h == size;
  const bool saved = square && IMG_SavePNG(icon, argv[3]) == 0;
  if (!square) {
    std::fprintf(stderr, "icon_png: %s is drawn %d x %d, not square\n", argv[1], icon->w, icon->h);
  } else if (!saved) {
    std::fprintf(stderr, "icon_png: cannot write %s: %s\n", argv[3], SDL_GetError());
  }
  SDL_FreeSurface(icon);
  return saved ? 0 : 1;
}

#pragma once
// The raster kernels of our own renderer (soft_renderer.h): one quad of the draw list, with its
// full turn, size and mirroring, sampled smoothly (bilinear, premultiplied alpha) or texel for
// texel where it is upright at one texel per pixel, tinted, and drawn "over" a band of rows of
// an opaque picture. The same integer arithmetic on every path, so a picture comes out the same
// to the bit however it is cut into bands and threads.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/image/picture.h"
#include "engine/render/draw_list.h"

namespace desktop {

// A rectangle of the renderer's picture in whole pixels, right and bottom not included.
struct PixelArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// Premultiplied 0xAARRGGBB pixels, rows from the top.
struct SoftTexture {
  // The columns [left, right) of a row outside which every texel is clear (all four bytes 0): the
  // clear margins of a picture, which drawing passes over. A clear row has left == right.
  struct RowSpan {
    int left = 0, right = 0;
  };

  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  bool opaque = false;  // every pixel's alpha is full
  // One span a row, and the rectangle that holds every texel that is not clear (empty for a
  // clear picture); set by FindSpans. Without them (rows empty) every texel counts.
  std::vector<RowSpan> rows;
  PixelArea shown;
  // One span a row of columns [left, right) whose texels are all opaque (the widest such run;
  // empty where none is), set by FindSpans with `rows`.
  std::vector<RowSpan> solid;

  // Null surfaces give an empty texture.
  static SoftTexture FromSurface(SDL_Surface* surface);
  static SoftTexture FromPicture(const engine::Picture& picture);
  bool empty() const { return pixels.empty(); }
  // Works out `opaque`, `rows` and `shown` from the pixels.
  void FindSpans();
};

// One item made ready to draw: the map from screen pixels to its texture, its rows and its tint.
struct RasterJob {
  const SoftTexture* texture = nullptr;        // null: a plain rectangle in `solid`
  std::uint32_t solid = 0;                     // premultiplied colour of a plain rectangle
  int mr = 256, mg = 256, mb = 256, ma = 256;  // tint, premultiplied, 256 = 1
  bool tinted = false;
  bool nearest = false;  // upright at one texel per pixel: no blending of texels needed
  int y0 = 0, y1 = 0;    // rows covered
  int x0 = 0, x1 = 0;    // columns covered, at most
  // Quad coordinates (0..1 across and down) of a screen point: u = uc + ux x + uy y, likewise v.
  double ux = 0, uy = 0, uc = 0, vx = 0, vy = 0, vc = 0;
  // Texel position of quad coordinates: tx = tx0 + tw u, ty = ty0 + th v.
  double tx0 = 0, tw = 0, ty0 = 0, th = 0;
};

// A channel from 0..1 to 0..256.
int RasterUnit(float v);
// Sets the screen-to-quad map from the corners (in the picture's pixels) and the rows and
// columns it covers in a picture of `width` x `height`; false for a quad with no area or none
// of it inside.
bool MapQuad(RasterJob& j, const engine::Vec2 (&corners)[4], int width, int height);
void SetTint(RasterJob& j, engine::Color c);
// The texture shown across the quad, from `uv0` to `uv1` of it; call after MapQuad.
void SetTexture(RasterJob& j, const SoftTexture& t, engine::Vec2 uv0, engine::Vec2 uv1);
// Draws the item's pixels in `area` (rows and columns of `canvas`, `width` pixels a row).
void DrawRows(const RasterJob& j, std::uint32_t* canvas, int width, const PixelArea& area);
// Whether DrawRows sets every pixel of `area` to the item's own, whatever was there before: an
// opaque rectangle, or an opaque picture upright at one texel per pixel (untinted) over all of
// it. What lies below such an item in the area need not be drawn.
bool CoversArea(const RasterJob& j, const PixelArea& area);
// The columns [x0, x1) of row `y`, within [left, right), that DrawRows sets to the item's own
// pixels whatever was there before (where its picture is opaque and untouched by its tint's
// alpha); false where it knows of none. Upright items only: a turned one says none.
bool OpaqueColumns(const RasterJob& j, int y, int left, int right, int& x0, int& x1);

}  // namespace desktop

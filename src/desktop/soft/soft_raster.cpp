#include "desktop/soft/soft_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace desktop {
namespace {

inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t rb = (((a & 0xff00ffu) * (256 - w) + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
  const std::uint32_t ag = (((a >> 8) & 0xff00ffu) * (256 - w) + ((b >> 8) & 0xff00ffu) * w) & 0xff00ff00u;
  return rb | ag;
}

inline std::uint32_t Tint(std::uint32_t s, const RasterJob& j) {
  const std::uint32_t a = ((s >> 24) * static_cast<std::uint32_t>(j.ma)) >> 8;
  const std::uint32_t r = (((s >> 16) & 255u) * static_cast<std::uint32_t>(j.mr)) >> 8;
  const std::uint32_t g = (((s >> 8) & 255u) * static_cast<std::uint32_t>(j.mg)) >> 8;
  const std::uint32_t b = ((s & 255u) * static_cast<std::uint32_t>(j.mb)) >> 8;
  return a << 24 | r << 16 | g << 8 | b;
}

// Premultiplied "over" onto an opaque pixel.
inline void Over(std::uint32_t& d, std::uint32_t s) {
  const std::uint32_t sa = s >> 24;
  if (sa == 0) return;
  if (sa == 255) {
    d = s;
    return;
  }
  const std::uint32_t inv = 255 - sa;
  std::uint32_t rb = (d & 0xff00ffu) * inv + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
  std::uint32_t g = (d & 0x00ff00u) * inv + 0x008000u;
  g = ((g + ((g >> 8) & 0x00ff00u)) >> 8) & 0x00ff00u;
  d = (s + rb + g) | 0xff000000u;
}

// The columns [x0, x1) of row centre yc that lie inside the quad and inside [left, right).
bool Span(const RasterJob& j, double yc, int left, int right, int& x0, int& x1) {
  double lo = -1e30, hi = 1e30;
  auto clip = [&](double a, double b) {  // 0 <= a + b * xc <= 1
    if (std::fabs(b) < 1e-12) return a >= 0 && a <= 1;
    double p = -a / b, q = (1 - a) / b;
    if (p > q) std::swap(p, q);
    lo = std::max(lo, p);
    hi = std::min(hi, q);
    return true;
  };
  if (!clip(j.uc + j.uy * yc, j.ux) || !clip(j.vc + j.vy * yc, j.vx)) return false;
  x0 = static_cast<int>(std::max(static_cast<double>(left), std::ceil(lo - 0.5)));
  x1 = static_cast<int>(std::min(static_cast<double>(right), std::ceil(hi - 0.5)));
  return x0 < x1;
}

// The picture sampled between the four texel centres nearest to (fx, fy), texels in 16.16 fixed
// point, and drawn over `d`.
inline void BilinearPixel(const RasterJob& j, const SoftTexture& t, std::uint32_t& d, std::int64_t fx,
                          std::int64_t fy) {
  const std::uint32_t* px = t.pixels.data();
  const int maxX = t.width - 1, maxY = t.height - 1;
  const int ix = static_cast<int>(fx >> 16), iy = static_cast<int>(fy >> 16);
  const std::uint32_t wx = static_cast<std::uint32_t>((fx >> 8) & 255),
                      wy = static_cast<std::uint32_t>((fy >> 8) & 255);
  std::uint32_t p00, p10, p01, p11;
  if (static_cast<unsigned>(ix) < static_cast<unsigned>(maxX) &&
      static_cast<unsigned>(iy) < static_cast<unsigned>(maxY)) {
    const std::uint32_t* ra = px + static_cast<std::size_t>(iy) * t.width + ix;
    p00 = ra[0];
    p10 = ra[1];
    p01 = ra[t.width];
    p11 = ra[t.width + 1];
  } else {
    // Along the picture's edges the outermost texels repeat.
    const int xa = std::clamp(ix, 0, maxX), xb = std::clamp(ix + 1, 0, maxX);
    const std::uint32_t* ra = px + static_cast<std::size_t>(std::clamp(iy, 0, maxY)) * t.width;
    const std::uint32_t* rb = px + static_cast<std::size_t>(std::clamp(iy + 1, 0, maxY)) * t.width;
    p00 = ra[xa];
    p10 = ra[xb];
    p01 = rb[xa];
    p11 = rb[xb];
  }
  if ((p00 | p10 | p01 | p11) == 0) return;  // the clear margin of a picture
  std::uint32_t s = Lerp(Lerp(p00, p10, wx), Lerp(p01, p11, wx), wy);
  if (j.tinted) s = Tint(s, j);
  Over(d, s);
}

#if defined(__SSE2__)
// Two pixels at a time, their four channels in 16-bit lanes (blue, green, red, alpha; the first
// pixel in lanes 0 to 3): the same integer arithmetic as the functions above, so the pictures
// come out the same to the bit.

inline __m128i Unpack2(std::uint32_t a, std::uint32_t b) {
  const __m128i two =
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b)));
  return _mm_unpacklo_epi8(two, _mm_setzero_si128());
}

// Weight `a` in lanes 0 to 3, `b` in lanes 4 to 7.
inline __m128i Weights2(std::uint32_t a, std::uint32_t b) {
  __m128i w = _mm_cvtsi32_si128(static_cast<int>(a | b << 16));
  w = _mm_unpacklo_epi16(w, w);
  return _mm_unpacklo_epi32(w, w);
}

inline __m128i Lerp2(__m128i a, __m128i b, __m128i w) {
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), w);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, rest), _mm_mullo_epi16(b, w)), 8);
}

inline __m128i TintOf(const RasterJob& j) {
  return _mm_setr_epi16(static_cast<short>(j.mb), static_cast<short>(j.mg), static_cast<short>(j.mr),
                        static_cast<short>(j.ma), static_cast<short>(j.mb), static_cast<short>(j.mg),
                        static_cast<short>(j.mr), static_cast<short>(j.ma));
}

inline __m128i Tint2(__m128i s, __m128i tint) { return _mm_srli_epi16(_mm_mullo_epi16(s, tint), 8); }

// Premultiplied "over" of two pixels onto the two opaque ones at `d`. A clear source pixel
// leaves its pixel as it was and an opaque one replaces it, as Over does.
inline void Over2(std::uint32_t* d, __m128i s) {
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  const __m128i below = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), _mm_setzero_si128());
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(below, rest), _mm_set1_epi16(128));
  t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  __m128i out = _mm_add_epi16(s, t);
  out = _mm_or_si128(_mm_packus_epi16(out, out), _mm_set1_epi32(static_cast<int>(0xff000000u)));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d), out);
}
#endif

// `n` pixels of the row from `x0` on, each the texel of `src` under it, from the first on.
void NearestSpan(const RasterJob& j, const std::uint32_t* src, std::uint32_t* row, int x0, int n) {
  std::uint32_t* d = row + x0;
  if (!j.tinted && j.texture->opaque) {
    std::memcpy(d, src, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  // Four at a time: runs of clear texels are passed over and, untinted, runs of opaque ones copied.
  const __m128i tint = TintOf(j), full = _mm_set1_epi32(static_cast<int>(0xff000000u)), zero = _mm_setzero_si128();
  for (; i + 3 < n; i += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, zero)) == 0xffff) continue;
    if (!j.tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, full), full)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), four);
      continue;
    }
    __m128i lo = _mm_unpacklo_epi8(four, zero), hi = _mm_unpackhi_epi8(four, zero);
    if (j.tinted) {
      lo = Tint2(lo, tint);
      hi = Tint2(hi, tint);
    }
    Over2(d + i, lo);
    Over2(d + i + 2, hi);
  }
#endif
  for (; i < n; ++i) Over(d[i], j.tinted ? Tint(src[i], j) : src[i]);
}

// The row's pixels [x0, x1), sampled smoothly at texels (fx, fy) on (16.16 fixed point), in steps
// of (dx, dy) a pixel.
void BilinearSpan(const RasterJob& j, std::uint32_t* row, int x0, int x1, std::int64_t fx, std::int64_t fy,
                  std::int64_t dx, std::int64_t dy) {
  const SoftTexture& t = *j.texture;
  int x = x0;
#if defined(__SSE2__)
  const std::uint32_t* px = t.pixels.data();
  const unsigned maxX = static_cast<unsigned>(t.width - 1), maxY = static_cast<unsigned>(t.height - 1);
  const std::size_t pitch = static_cast<std::size_t>(t.width);
  const __m128i tint = TintOf(j);
  const int jrow = static_cast<int>(fy >> 16);
  if (dy == 0 && static_cast<unsigned>(jrow) < maxY) {
    // Upright: the row samples the same two texel rows at the same weight all along.
    const std::uint32_t* ra = px + static_cast<std::size_t>(jrow) * pitch;
    const std::uint32_t* rb = ra + pitch;
    const std::uint32_t w = static_cast<std::uint32_t>((fy >> 8) & 255);
    const __m128i wy = Weights2(w, w);
    for (; x + 1 < x1; x += 2, fx += 2 * dx) {
      const std::int64_t gx = fx + dx;
      const int ia = static_cast<int>(fx >> 16), ib = static_cast<int>(gx >> 16);
      if (static_cast<unsigned>(ia) >= maxX || static_cast<unsigned>(ib) >= maxX) {
        BilinearPixel(j, t, row[x], fx, fy);
        BilinearPixel(j, t, row[x + 1], gx, fy);
        continue;
      }
      const std::uint32_t a00 = ra[ia], a10 = ra[ia + 1], a01 = rb[ia], a11 = rb[ia + 1];
      const std::uint32_t b00 = ra[ib], b10 = ra[ib + 1], b01 = rb[ib], b11 = rb[ib + 1];
      if ((a00 | a10 | a01 | a11 | b00 | b10 | b01 | b11) == 0) continue;  // the clear margin of a picture
      const bool flat = a00 == a10 && a00 == a01 && a00 == a11 && b00 == b10 && b00 == b01 && b00 == b11;
      if (flat && !j.tinted && (a00 & b00) >> 24 == 255) {
        // Inside one opaque colour: every weighting of it is itself, drawn over anything.
        row[x] = a00;
        row[x + 1] = b00;
        continue;
      }
      __m128i s;
      if (flat) {
        s = Unpack2(a00, b00);
      } else {
        const __m128i wx =
            Weights2(static_cast<std::uint32_t>((fx >> 8) & 255), static_cast<std::uint32_t>((gx >> 8) & 255));
        const __m128i top = Lerp2(Unpack2(a00, b00), Unpack2(a10, b10), wx);
        const __m128i bottom = Lerp2(Unpack2(a01, b01), Unpack2(a11, b11), wx);
        s = Lerp2(top, bottom, wy);
        if (!j.tinted && (a00 & a10 & a01 & a11 & b00 & b10 & b01 & b11) >> 24 == 255) {
          // Between opaque texels the sample is opaque too and replaces what was below.
          _mm_storel_epi64(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(s, s));
          continue;
        }
      }
      if (j.tinted) s = Tint2(s, tint);
      Over2(row + x, s);
    }
  }
  for (; x + 1 < x1; x += 2, fx += 2 * dx, fy += 2 * dy) {
    const std::int64_t gx = fx + dx, gy = fy + dy;
    const int ia = static_cast<int>(fx >> 16), ja = static_cast<int>(fy >> 16);
    const int ib = static_cast<int>(gx >> 16), jb = static_cast<int>(gy >> 16);
    if (static_cast<unsigned>(ia) >= maxX || static_cast<unsigned>(ja) >= maxY || static_cast<unsigned>(ib) >= maxX ||
        static_cast<unsigned>(jb) >= maxY) {
      // Near the picture's edges, where the outermost texels repeat.
      BilinearPixel(j, t, row[x], fx, fy);
      BilinearPixel(j, t, row[x + 1], gx, gy);
      continue;
    }
    const std::uint32_t* ra = px + static_cast<std::size_t>(ja) * pitch + ia;
    const std::uint32_t* rb = px + static_cast<std::size_t>(jb) * pitch + ib;
    const std::uint32_t a00 = ra[0], a10 = ra[1], a01 = ra[pitch], a11 = ra[pitch + 1];
    const std::uint32_t b00 = rb[0], b10 = rb[1], b01 = rb[pitch], b11 = rb[pitch + 1];
    if ((a00 | a10 | a01 | a11 | b00 | b10 | b01 | b11) == 0) continue;  // the clear margin of a picture
    const __m128i wx =
        Weights2(static_cast<std::uint32_t>((fx >> 8) & 255), static_cast<std::uint32_t>((gx >> 8) & 255));
    const __m128i wy =
        Weights2(static_cast<std::uint32_t>((fy >> 8) & 255), static_cast<std::uint32_t>((gy >> 8) & 255));
    const __m128i top = Lerp2(Unpack2(a00, b00), Unpack2(a10, b10), wx);
    const __m128i bottom = Lerp2(Unpack2(a01, b01), Unpack2(a11, b11), wx);
    __m128i s = Lerp2(top, bottom, wy);
    if (j.tinted) s = Tint2(s, tint);
    Over2(row + x, s);
  }
#endif
  for (; x < x1; ++x, fx += dx, fy += dy) BilinearPixel(j, t, row[x], fx, fy);
}

// Premultiplies 32-bit pixels with an alpha channel in any byte order straight into `out`
// (0xAARRGGBB), each colour times alpha / 255 rounded down, as SDL_PremultiplyAlpha does. False
// for other formats. Vector pictures come as RGBA bytes, which SDL's premultiplier does not read:
// converting them first took longer than rasterising some of them.
bool Premultiply(const SDL_Surface& surface, std::uint32_t* out) {
  const SDL_PixelFormat& f = *surface.format;
  if (f.BytesPerPixel != 4 || f.Amask == 0 || (f.Rloss | f.Gloss | f.Bloss | f.Aloss) != 0 ||
      (f.Rshift | f.Gshift | f.Bshift | f.Ashift) % 8 != 0)
    return false;
  const unsigned rs = f.Rshift, gs = f.Gshift, bs = f.Bshift, as = f.Ashift;
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                             static_cast<std::size_t>(y) * surface.pitch);
    std::uint32_t* dst = out + static_cast<std::size_t>(y) * surface.w;
    for (int x = 0; x < surface.w; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = (p >> as) & 255u;
      // c * a / 255 for red and blue side by side, then green: (t + (t >> 8)) >> 8 with
      // t = c * a + 1 is that quotient for every c and a up to 255.
      std::uint32_t rb = (((p >> rs) & 255u) << 16 | ((p >> bs) & 255u)) * a + 0x00010001u;
      rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
      std::uint32_t g = ((p >> gs) & 255u) * a + 1;
      g = (g + (g >> 8)) >> 8;
      dst[x] = a << 24 | rb | g << 8;
    }
  }
  return true;
}

// The steps [k0, k1) of 0 .. n - 1 at which the texel column or row (f + k d) >> 16 lies within
// [lo, hi]. It moves one way along the steps, so they are one run; found from an estimate and
// then checked step by step, so exactly the steps the sampling itself takes.
void StepsWithin(std::int64_t f, std::int64_t d, int n, std::int64_t lo, std::int64_t hi, int& k0, int& k1) {
  auto within = [&](int k) {
    const std::int64_t i = (f + k * d) >> 16;
    return i >= lo && i <= hi;
  };
  if (d == 0) {
    k0 = 0;
    k1 = within(0) ? n : 0;
    return;
  }
  // Where the position crosses the run's two ends.
  const double a = (static_cast<double>(lo) * 65536 - static_cast<double>(f)) / static_cast<double>(d);
  const double b = ((static_cast<double>(hi) + 1) * 65536 - static_cast<double>(f)) / static_cast<double>(d);
  const double first = std::clamp(std::ceil(std::min(a, b)), 0.0, static_cast<double>(n));
  const double last = std::clamp(std::floor(std::max(a, b)) + 1, 0.0, static_cast<double>(n));
  k0 = static_cast<int>(first);
  while (k0 > 0 && within(k0 - 1)) --k0;
  while (k0 < n && !within(k0)) ++k0;
  k1 = std::max(k0, static_cast<int>(last));
  while (k1 > k0 && !within(k1 - 1)) --k1;
  while (k1 < n && within(k1)) ++k1;
}

// The texel positions `lo` .. `hi` (a column or row, texels in 16.16 fixed point, taken with the
// next one and clamped to 0 .. size - 1) at which a sample may meet the texels [from, to).
void SampledRange(int from, int to, int size, std::int64_t& lo, std::int64_t& hi) {
  constexpr std::int64_t kFar = std::int64_t{1} << 40;
  lo = from == 0 ? -kFar : from - 1;
  hi = to >= size ? kFar : to - 1;
}

// Of the `n` pixels sampled at (fx, fy) + k (dx, dy), the steps [k0, k1) outside which every
// sample meets only clear texels (those leave their pixel as it was), widened to keep the pixels
// paired as the sampling pairs them from the first. False where none meets any texel but clear
// ones.
bool SampledSteps(const SoftTexture& t, std::int64_t fx, std::int64_t fy, std::int64_t dx, std::int64_t dy, int n,
                  int& k0, int& k1) {
  k0 = 0;
  k1 = n;
  if (t.rows.size() != static_cast<std::size_t>(t.height)) return true;
  int left = t.shown.left, right = t.shown.right, top = t.shown.top, bottom = t.shown.bottom;
  if (left >= right) return false;
  if (dy == 0) {
    // Along the row the two texel rows stay the same: only their own spans count.
    const int iy = static_cast<int>(fy >> 16);
    const SoftTexture::RowSpan& a = t.rows[static_cast<std::size_t>(std::clamp(iy, 0, t.height - 1))];
    const SoftTexture::RowSpan& b = t.rows[static_cast<std::size_t>(std::clamp(iy + 1, 0, t.height - 1))];
    if (a.left >= a.right && b.left >= b.right) return false;
    left = a.left >= a.right ? b.left : b.left >= b.right ? a.left : std::min(a.left, b.left);
    right = std::max(a.right, b.right);
    top = 0;
    bottom = t.height;
  }
  std::int64_t lo = 0, hi = 0;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  SampledRange(left, right, t.width, lo, hi);
  StepsWithin(fx, dx, n, lo, hi, c0, c1);
  SampledRange(top, bottom, t.height, lo, hi);
  StepsWithin(fy, dy, n, lo, hi, r0, r1);
  k0 = std::max(c0, r0);
  k1 = std::min(c1, r1);
  if (k0 >= k1) return false;
  k0 &= ~1;
  k1 = std::min(n, k0 + ((k1 - k0 + 1) & ~1));
  return true;
}

// The item's first column of row centre `yc` on screen (the picture's own left edge cut only by
// the screen's), at most `x0`, a column of the row it covers.
int FirstColumn(const RasterJob& j, double yc, int x0) {
  int first = x0, last = x0;
  Span(j, yc, 0, 1 << 30, first, last);
  return std::min(first, x0);
}

// The texel under the centre of pixel `first` of row centre `yc`, for an item upright at one
// texel per pixel: the pixels after it take the texels after it.
void NearestTexel(const RasterJob& j, double yc, int first, int& ix, int& iy) {
  const double xc = first + 0.5;
  const double u = j.uc + j.uy * yc + j.ux * xc, v = j.vc + j.vy * yc + j.vx * xc;
  ix = std::clamp(static_cast<int>(std::floor(j.tx0 + j.tw * u)), 0, j.texture->width - 1);
  iy = std::clamp(static_cast<int>(std::floor(j.ty0 + j.th * v)), 0, j.texture->height - 1);
}

// The texel position (16.16 fixed point, sampling between the four nearest texel centres) of
// column `x0` of row centre `yc`, stepped from the item's first column `first`, and the steps a
// column.
void SampleSteps(const RasterJob& j, double yc, int first, int x0, std::int64_t& fx, std::int64_t& fy, std::int64_t& dx,
                 std::int64_t& dy) {
  const double fc = first + 0.5;
  const double fu = j.uc + j.uy * yc + j.ux * fc, fv = j.vc + j.vy * yc + j.vx * fc;
  const double ftx = j.tx0 + j.tw * fu, fty = j.ty0 + j.th * fv;
  dx = std::llround(j.tw * j.ux * 65536);
  dy = std::llround(j.th * j.vx * 65536);
  fx = std::llround((ftx - 0.5) * 65536) + (x0 - first) * dx;
  fy = std::llround((fty - 0.5) * 65536) + (x0 - first) * dy;
}

}  // namespace

int RasterUnit(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 256)); }

void DrawRows(const RasterJob& j, std::uint32_t* canvas, int width, const PixelArea& area) {
  const int top = std::max(area.top, j.y0), bottom = std::min(area.bottom, j.y1);
  for (int y = top; y < bottom; ++y) {
    const double yc = y + 0.5;
    int x0 = 0, x1 = 0;
    if (!Span(j, yc, area.left, area.right, x0, x1)) continue;
    std::uint32_t* row = canvas + static_cast<std::size_t>(y) * width;
    if (!j.texture) {
      for (int x = x0; x < x1; ++x) Over(row[x], j.solid);
      continue;
    }
    const SoftTexture& t = *j.texture;
    // Every path steps from the item's first pixel of the row on screen, wherever the area
    // starts, so that a part of the item drawn alone comes out as the whole item drawn at once.
    const int first = FirstColumn(j, yc, x0);
    if (j.nearest) {
      int ix = 0, iy = 0;
      NearestTexel(j, yc, first, ix, iy);
      ix += x0 - first;
      if (ix >= t.width) continue;
      const std::uint32_t* src = t.pixels.data() + static_cast<std::size_t>(iy) * t.width + ix;
      int k0 = 0, k1 = std::min(x1 - x0, t.width - ix);
      if (t.rows.size() == static_cast<std::size_t>(t.height)) {
        // Only the texels between the row's clear margins, in the same fours from the first.
        const SoftTexture::RowSpan& span = t.rows[static_cast<std::size_t>(iy)];
        const int end = std::min(k1, span.right - ix);
        k0 = std::max(0, span.left - ix) & ~3;
        if (k0 >= end) continue;
        k1 = std::min(k1, k0 + ((end - k0 + 3) & ~3));
      }
      NearestSpan(j, src + k0, row, x0 + k0, k1 - k0);
      continue;
    }
    std::int64_t fx = 0, fy = 0, dx = 0, dy = 0;
    SampleSteps(j, yc, first, x0, fx, fy, dx, dy);
    int k0 = 0, k1 = 0;
    if (!SampledSteps(t, fx, fy, dx, dy, x1 - x0, k0, k1)) continue;
    BilinearSpan(j, row, x0 + k0, x0 + k1, fx + k0 * dx, fy + k0 * dy, dx, dy);
  }
}

bool CoversArea(const RasterJob& j, const PixelArea& area) {
  const bool plain = !j.texture && j.solid >> 24 == 255;
  const bool copied = j.texture && j.nearest && !j.tinted && j.texture->opaque;
  if ((!plain && !copied) || j.y0 > area.top || j.y1 < area.bottom || area.width() <= 0) return false;
  for (int y = area.top; y < area.bottom; ++y) {
    // Each row as DrawRows takes it: the whole width of the area, and as many texels.
    const double yc = y + 0.5;
    int x0 = 0, x1 = 0;
    if (!Span(j, yc, area.left, area.right, x0, x1) || x0 != area.left || x1 != area.right) return false;
    if (plain) continue;
    const int first = FirstColumn(j, yc, x0);
    int ix = 0, iy = 0;
    NearestTexel(j, yc, first, ix, iy);
    if (x1 - x0 > j.texture->width - (ix + x0 - first)) return false;
  }
  return true;
}

bool OpaqueColumns(const RasterJob& j, int y, int left, int right, int& x0, int& x1) {
  if (y < j.y0 || y >= j.y1 || j.ma != 256) return false;
  const double yc = y + 0.5;
  int s0 = 0, s1 = 0;
  if (!Span(j, yc, left, right, s0, s1)) return false;
  if (!j.texture) {
    x0 = s0;
    x1 = s1;
    return j.solid >> 24 == 255;
  }
  const SoftTexture& t = *j.texture;
  if (t.solid.size() != static_cast<std::size_t>(t.height)) return false;
  const int first = FirstColumn(j, yc, s0);
  if (j.nearest) {
    // As DrawRows takes the texels: from the one under the first pixel, no further than the
    // picture's width.
    int ix = 0, iy = 0;
    NearestTexel(j, yc, first, ix, iy);
    ix += s0 - first;
    const SoftTexture::RowSpan& run = t.solid[static_cast<std::size_t>(iy)];
    x0 = s0 + std::max(0, run.left - ix);
    x1 = s0 + std::min({s1 - s0, t.width - ix, run.right - ix});
    return x0 < x1;
  }
  std::int64_t fx = 0, fy = 0, dx = 0, dy = 0;
  SampleSteps(j, yc, first, s0, fx, fy, dx, dy);
  if (dy != 0) return false;
  // Both texel rows sampled, and both columns of each sample, inside the rows' opaque runs.
  const int iy = static_cast<int>(fy >> 16);
  const SoftTexture::RowSpan& a = t.solid[static_cast<std::size_t>(std::clamp(iy, 0, t.height - 1))];
  const SoftTexture::RowSpan& b = t.solid[static_cast<std::size_t>(std::clamp(iy + 1, 0, t.height - 1))];
  const int lo = std::max(a.left, b.left), hi = std::min(a.right, b.right) - 2;
  if (lo > hi) return false;
  int k0 = 0, k1 = 0;
  StepsWithin(fx, dx, s1 - s0, lo, hi, k0, k1);
  x0 = s0 + k0;
  x1 = s0 + k1;
  return x0 < x1;
}

bool MapQuad(RasterJob& j, const engine::Vec2 (&c)[4], int width, int height) {
  const double ax = c[1].x - c[0].x, ay = c[1].y - c[0].y;  // across
  const double bx = c[3].x - c[0].x, by = c[3].y - c[0].y;  // down
  const double det = ax * by - ay * bx;
  if (std::fabs(det) < 1e-9) return false;
  // p - c0 = u * across + v * down, solved for u and v.
  j.ux = by / det;
  j.uy = -bx / det;
  j.uc = -(j.ux * c[0].x + j.uy * c[0].y);
  j.vx = -ay / det;
  j.vy = ax / det;
  j.vc = -(j.vx * c[0].x + j.vy * c[0].y);
  float top = c[0].y, bottom = c[0].y, left = c[0].x, right = c[0].x;
  for (const engine::Vec2& p : c) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  j.y0 = std::max(0, static_cast<int>(std::floor(top)));
  j.y1 = std::min(height, static_cast<int>(std::ceil(bottom)) + 1);
  j.x0 = std::max(0, static_cast<int>(std::floor(left)));
  j.x1 = std::min(width, static_cast<int>(std::ceil(right)) + 1);
  return j.y0 < j.y1;
}

void SetTint(RasterJob& j, engine::Color c) {
  const float a = std::clamp(c.a, 0.f, 1.f);
  // A channel brighter than white is white: premultiplied, no channel may pass the alpha, or
  // blending it would carry into the next channel (and the pixels drawn two at a time, which
  // saturate instead, would differ from those drawn one at a time wherever an area starts).
  j.ma = RasterUnit(a);
  j.mr = std::min(j.ma, RasterUnit(c.r * a));
  j.mg = std::min(j.ma, RasterUnit(c.g * a));
  j.mb = std::min(j.ma, RasterUnit(c.b * a));
  j.tinted = j.ma != 256 || j.mr != 256 || j.mg != 256 || j.mb != 256;
}

void SetTexture(RasterJob& j, const SoftTexture& t, engine::Vec2 uv0, engine::Vec2 uv1) {
  j.texture = &t;
  j.tx0 = uv0.x * t.width;
  j.tw = (uv1.x - uv0.x) * t.width;
  j.ty0 = uv0.y * t.height;
  j.th = (uv1.y - uv0.y) * t.height;
  // Upright at one texel per pixel: each pixel takes the texel under its centre as it is (a
  // picture between pixels lands on the nearest one, as blits do).
  const double stepX = j.tw * j.ux, stepY = j.th * j.vy;
  const bool upright = std::fabs(j.tw * j.uy) < 1e-9 && std::fabs(j.th * j.vx) < 1e-9;
  j.nearest = upright && std::fabs(stepX - 1) < 1e-6 && std::fabs(stepY - 1) < 1e-6;
}

SoftTexture SoftTexture::FromSurface(SDL_Surface* surface) {
  SoftTexture t;
  if (!surface) return t;
  t.width = surface->w;
  t.height = surface->h;
  t.pixels.resize(static_cast<std::size_t>(t.width) * t.height);
  if ((SDL_MUSTLOCK(surface) != 0 || !Premultiply(*surface, t.pixels.data())) &&
      SDL_PremultiplyAlpha(t.width, t.height, surface->format->format, surface->pixels, surface->pitch,
                           SDL_PIXELFORMAT_ARGB8888, t.pixels.data(), t.width * 4) != 0) {
    // Formats the premultiplier does not read are converted first.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb || SDL_PremultiplyAlpha(t.width, t.height, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch,
                                      SDL_PIXELFORMAT_ARGB8888, t.pixels.data(), t.width * 4) != 0)
      t = {};
    if (argb) SDL_FreeSurface(argb);
  }
  t.FindSpans();
  return t;
}

void SoftTexture::FindSpans() {
  rows.assign(static_cast<std::size_t>(height), RowSpan{});
  solid.assign(static_cast<std::size_t>(height), RowSpan{});
  shown = {width, height, 0, 0};
  bool full = !pixels.empty();
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
    std::uint32_t all = 0xffffffffu;
    for (int x = 0; x < width; ++x) all &= row[x];
    full = full && all >> 24 == 255;
    int left = 0, right = width;
    while (left < right && row[left] == 0) ++left;
    while (right > left && row[right - 1] == 0) --right;
    rows[static_cast<std::size_t>(y)] = {left, right};
    RowSpan widest;
    for (int x = left; x < right;) {
      if (row[x] >> 24 != 255) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < right && row[x] >> 24 == 255) ++x;
      if (x - from > widest.right - widest.left) widest = {from, x};
    }
    solid[static_cast<std::size_t>(y)] = widest;
    if (left < right) {
      shown.left = std::min(shown.left, left);
      shown.right = std::max(shown.right, right);
      shown.top = std::min(shown.top, y);
      shown.bottom = y + 1;
    }
  }
  if (shown.left >= shown.right) shown = {};
  opaque = full;
}

SoftTexture SoftTexture::FromPicture(const engine::Picture& picture) {
  SoftTexture t;
  if (!picture.valid()) return t;
  t.width = picture.width;
  t.height = picture.height;
  t.pixels.resize(static_cast<std::size_t>(t.width) * t.height);
  for (std::size_t i = 0; i < t.pixels.size(); ++i) {
    const std::uint8_t* p = &picture.rgb[i * 3];
    t.pixels[i] = 0xff000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
  }
  t.opaque = true;
  t.rows.assign(static_cast<std::size_t>(t.height), SoftTexture::RowSpan{0, t.width});
  t.solid = t.rows;
  t.shown = {0, 0, t.width, t.height};
  return t;
}

}  // namespace desktop

/*
 * Turns a draw list into opaque pixels on the CPU. A frame first settles the thread pool, then
 * makes room for and decodes pictures, converts the visible items to raster jobs in list order,
 * and cuts the wanted areas into bands that are drawn one by one or shared among threads. Threads
 * draw into rows of their own and copy finished bands to the target, reading everything from
 * `round_`. KeepUnder can store the lowest items as a ready picture, which later frames start from
 * instead of drawing those items again. Pictures and rendered texts are cached between frames.
 */
#include "desktop/soft/soft_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <utility>

namespace desktop {
namespace {

// Also fixes the size of each thread's own rows in `aside_`, so no band may be taller than this.
constexpr int kBandRows = 16;
// Counted in `frame_`, which KeepUnder advances as well as DrawInto.
constexpr long long kKeepTextFrames = 300;

// Screen pixels per picture pixel of a sprite drawn at corners `c` (in screen pixels).
float DrawnScale(const engine::DrawItem& item, const engine::Vec2 c[4]) {
  const engine::Sprite& s = *item.sprite;
  const float picW = std::fabs(item.uv1.x - item.uv0.x) * s.pictureSize.x;
  const float picH = std::fabs(item.uv1.y - item.uv0.y) * s.pictureSize.y;
  // The larger of the two directions wins, so a stretched sprite is not rated by its smaller side.
  // With half of a 100 pixel wide picture (picW 50) across an edge of 100 screen pixels, the width
  // gives 2. A uv range of no extent counts as 1 and avoids dividing by zero.
  return std::max(picW > 0 ? (c[1] - c[0]).length() / picW : 1.f, picH > 0 ? (c[3] - c[0]).length() / picH : 1.f);
}

}  // namespace

// The canvas starts as opaque black. Without a thread count in the options the machine's own is
// used, held to 1..8; the lower bound matters because hardware_concurrency may return 0.
SoftRenderer::SoftRenderer(int width, int height, const Options& options)
    : width_(width),
      height_(height),
      keepPictureBytes_(options.keepPictureBytes),
      canvas_(static_cast<std::size_t>(width) * height, 0xff000000u),
      pool_(options.threads > 0 ? options.threads
                                : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8)),
      pictures_(options.rasterScale) {}

SoftRenderer::~SoftRenderer() { pool_.Settle(); }

// Settling comes first because a band of the last round may still refer to the canvas or the kept
// bottom. Old pixels are not rearranged for the new width, so the whole picture has to be drawn
// again. The kept bottom is dropped, and its count of 0 makes DrawInto ignore it.
void SoftRenderer::Resize(int width, int height, float scale) {
  pool_.Settle();
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  scale_ = scale;
  canvas_.resize(static_cast<std::size_t>(width_) * height_);
  under_ = {};
  underCount_ = 0;
}

// Gathers the sprites that Jobs is about to ask for and that are not loaded yet, so they can be
// decoded together on the pool. The tests on alpha, sprite and quad mirror those in Jobs: a
// picture wholly off screen is not decoded.
void SoftRenderer::DecodeNewPictures(const engine::DrawList& list) {
  std::vector<std::shared_ptr<const engine::Sprite>> shown;
  std::vector<float> drawn;
  for (const engine::DrawItem& item : list.items) {
    if (item.kind != engine::DrawItem::Kind::Sprite || item.color.a <= 0 || !item.sprite) continue;
    const engine::Sprite& s = *item.sprite;
    if (s.pixels || s.file.empty() || pictures_.Has(s)) continue;
    RasterJob j;
    engine::Vec2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = item.corners[i] * scale_;
    if (!MapQuad(j, c, width_, height_)) continue;  // as drawing would load it
    shown.push_back(item.sprite);
    drawn.push_back(DrawnScale(item, c));
  }
  // `shown` and `drawn` run in parallel: entry i of one is the scale for entry i of the other.
  pictures_.Preload(shown, pool_, drawn);
}

// The key is built from pixel sizes, so the same text at another scale gets its own entry. The
// returned texture belongs to `texts_` and lasts until Trim erases its entry.
const SoftTexture* SoftRenderer::TextTexture(const engine::DrawItem& item) {
  const int size = TextPixelSize(item, scale_), wrap = TextWrapWidth(item, scale_);
  const int outline = TextOutline(item, scale_);
  std::string key = TextKey(item.text, size, item.bold, wrap, item.align, outline);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    SDL_Surface* s = fonts_.Render(item.text, size, item.bold, wrap, item.align, outline);
    auto t = std::make_unique<SoftTexture>(SoftTexture::FromSurface(s));
    if (s) SDL_FreeSurface(s);
    // A text that gives no pixels is stored as null, so it is not rendered again on every frame;
    // Jobs skips it.
    if (t->empty()) t.reset();
    it = texts_.emplace(std::move(key), TextEntry{std::move(t), frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture.get();
}

void SoftRenderer::Trim() {
  pictures_.Trim();
  // A text last used in frame 100 survives a trim at frame 360 (260 frames old) and goes at frame
  // 420 (320 frames old).
  for (auto it = texts_.begin(); it != texts_.end();)
    it = frame_ - it->second.lastUsed > kKeepTextFrames ? texts_.erase(it) : std::next(it);
}

void SoftRenderer::KeepPicturesInBudget(const engine::DrawList& list) {
  if (pictures_.bytes() <= keepPictureBytes_) return;
  std::vector<std::shared_ptr<const engine::Sprite>> shown;
  for (const engine::DrawItem& item : list.items)
    if (item.sprite) shown.push_back(item.sprite);
  pictures_.KeepWithin(keepPictureBytes_, shown);
}

void SoftRenderer::Draw(const engine::DrawList& list) { Draw(list, {{0, 0, width_, height_}}); }

// Makes jobs for items [begin, end), lowest first. Items that show nothing are left out, so a
// job's index is not its item's index. Jobs point at cached textures without owning them, so those
// must outlive the drawing.
std::vector<RasterJob> SoftRenderer::Jobs(const engine::DrawList& list, std::size_t begin, std::size_t end) {
  std::vector<RasterJob> jobs;
  end = std::min(end, list.items.size());
  // Taking the smaller of `begin` and `end` keeps the unsigned subtraction from wrapping when
  // `begin` lies past the end.
  jobs.reserve(end - std::min(begin, end));
  for (std::size_t i = begin; i < end; ++i) {
    const engine::DrawItem& item = list.items[i];
    if (item.color.a <= 0) continue;
    RasterJob j;
    // Must come before the switch, since a plain rectangle's colour is built from the tint.
    SetTint(j, item.color);
    engine::Vec2 c[4];
    for (int k = 0; k < 4; ++k) c[k] = item.corners[k] * scale_;
    switch (item.kind) {
      case engine::DrawItem::Kind::Sprite: {
        // The quad is tested before the picture is fetched, so an item outside the picture loads
        // nothing.
        if (!item.sprite || !MapQuad(j, c, width_, height_)) continue;
        const SoftTexture* t = pictures_.Get(item.sprite, DrawnScale(item, c));
        if (!t) continue;
        SetTexture(j, *t, item.uv0, item.uv1);
        break;
      }
      case engine::DrawItem::Kind::Rect:
        if (!MapQuad(j, c, width_, height_)) continue;
        // Brings channels from 0..256 to 0..255: 256 becomes 255 and 128 becomes 127. The tint is
        // already premultiplied, and so is the result.
        j.solid = std::uint32_t(j.ma * 255 / 256) << 24 | std::uint32_t(j.mr * 255 / 256) << 16 |
                  std::uint32_t(j.mg * 255 / 256) << 8 | std::uint32_t(j.mb * 255 / 256);
        break;
      case engine::DrawItem::Kind::Text: {
        if (item.text.empty()) continue;
        const SoftTexture* t = TextTexture(item);
        if (!t) continue;
        engine::Vec2 q[4];
        // Text is placed by the size of its rendered texture, so the texture has to exist before
        // the quad can be mapped; the item's scaled corners in `c` are not used here.
        PlaceText(item, scale_, t->width, t->height, q);
        if (!MapQuad(j, q, width_, height_)) continue;
        SetTexture(j, *t, {0, 0}, {1, 1});
        break;
      }
    }
    jobs.push_back(j);
  }
  return jobs;
}

namespace {

// Draws `jobs` into `area` of `target` (rows `stride` pixels apart), starting from `under` (rows
// `width` pixels apart) where given, else from `clear`.
void DrawArea(std::uint32_t* target, int stride, const std::vector<RasterJob>& jobs, const PixelArea& band,
              std::uint32_t clear, const std::uint32_t* under, int width) {
  // Both rectangles exclude their right and bottom edges, so a job ending at row 16 does not meet
  // a band starting there.
  const auto meets = [&](const RasterJob& j) {
    return j.y0 < band.bottom && j.y1 > band.top && j.x0 < band.right && j.x1 > band.left;
  };
  // The topmost item that covers the whole band (a full-screen background, say): nothing below
  // it shows there.
  std::size_t first = jobs.size();
  while (first > 0 && !(meets(jobs[first - 1]) && CoversArea(jobs[first - 1], band))) --first;
  // `first` is one past the covering job: when the search stops at 3, job 2 covers the band and
  // drawing starts with it. Neither the clear colour nor `under` is needed then.
  if (first > 0) {
    for (std::size_t k = first - 1; k < jobs.size(); ++k)
      if (meets(jobs[k])) DrawRows(jobs[k], target, stride, band);
    return;
  }
  // The first item to draw sets some pixels of each row whatever lies below (an opaque plaque
  // or button): the bottom is not laid there first.
  const RasterJob* lowest = nullptr;
  for (const RasterJob& j : jobs)
    if (meets(j)) {
      lowest = &j;
      break;
    }
  for (int y = band.top; y < band.bottom; ++y) {
    std::uint32_t* row = target + static_cast<std::ptrdiff_t>(y) * stride;
    // Equal bounds at the right edge mean nothing is skipped: the first `lay` fills the whole row
    // and the second is empty. With a band of columns 0..100 and opaque columns 20..80, only 0..20
    // and 80..100 are laid.
    int skip0 = band.right, skip1 = band.right;
    if (lowest && !OpaqueColumns(*lowest, y, band.left, band.right, skip0, skip1)) skip0 = skip1 = band.right;
    const auto lay = [&](int from, int to) {
      if (from >= to) return;
      if (under) {
        // `under` has its own row length, `width`, which may differ from the target's `stride`.
        const std::uint32_t* below = under + static_cast<std::ptrdiff_t>(y) * width;
        std::copy(below + from, below + to, row + from);
      } else {
        std::fill(row + from, row + to, clear);
      }
    };
    lay(band.left, skip0);
    lay(skip1, band.right);
  }
  for (const RasterJob& j : jobs)
    if (meets(j)) DrawRows(j, target, stride, band);
}

}  // namespace

// Redraws the given areas completely: each band starts from a covering item, `under` or `clear`,
// so what the target held there before does not matter. Pixels outside the areas are left alone.
void SoftRenderer::Raster(std::uint32_t* target, int stride, const std::vector<RasterJob>& jobs,
                          const std::vector<PixelArea>& areas, std::uint32_t clear, const std::uint32_t* under,
                          int oneThreadPixels) {
  // Each area in bands of rows, the pieces of work the threads share out.
  std::vector<PixelArea> bands;
  long long pixels = 0;
  for (const PixelArea& given : areas) {
    // Areas are clipped to the picture, and those with nothing left are dropped, so bands stay
    // within the rows and columns of the buffers.
    const PixelArea a{std::max(given.left, 0), std::max(given.top, 0), std::min(given.right, width_),
                      std::min(given.bottom, height_)};
    if (a.width() <= 0 || a.height() <= 0) continue;
    pixels += static_cast<long long>(a.width()) * a.height();
    // An area of rows 0..40 gives bands 0..16, 16..32 and 32..40.
    for (int r0 = a.top; r0 < a.bottom; r0 += kBandRows)
      bands.push_back({a.left, r0, a.right, std::min(a.bottom, r0 + kBandRows)});
  }
  auto drawBand = [&](int i) {
    DrawArea(target, stride, jobs, bands[static_cast<std::size_t>(i)], clear, under, width_);
  };
  pool_.Settle();  // no thread still reads the round before, nor the pictures it drew into
  // Small jobs are drawn straight into the target on the calling thread. An `oneThreadPixels` of 0
  // never chooses this path by size, only for a single thread or at most one band.
  if (pixels < oneThreadPixels || pool_.threads() == 1 || bands.size() <= 1) {
    for (std::size_t i = 0; i < bands.size(); ++i) drawBand(static_cast<int>(i));
    return;
  }
  // On the drawing threads, each band into the drawing thread's own rows, so that a band held up
  // by a paused thread can be drawn again by another: the round keeps what the bands read.
  round_.target = target;
  round_.stride = stride;
  // The jobs are copied because the caller's vector may be gone while a held-up thread still reads
  // them. Textures, target and `under` are kept as pointers only, which is why code that changes
  // them settles the pool first.
  round_.jobs = jobs;
  round_.bands = std::move(bands);
  round_.clear = clear;
  round_.under = under;
  // Room for one band at full picture width per thread; the buffers grow when needed and are
  // reused between rounds.
  const std::size_t room = static_cast<std::size_t>(kBandRows) * static_cast<std::size_t>(width_);
  aside_.resize(static_cast<std::size_t>(pool_.threads()));
  for (std::vector<std::uint32_t>& rows : aside_)
    if (rows.size() < room) rows.resize(room);
  pool_.RunAside(
      static_cast<int>(round_.bands.size()), [this](int i, int slot) { DrawBandAside(i, slot); },
      [this](int i, int slot) { KeepBand(i, slot); });
}

namespace {

// `rows` as the pointer to a picture `width` pixels wide whose row `top` starts there: a band's
// rows drawn on their own keep the frame's own coordinates, so every pixel takes the same steps.
std::uint32_t* FromRow(std::uint32_t* rows, int top, int width) {
  // With top 32 and width 100 the pointer moves back 3200 pixels, so row 32 lands on the first
  // element. The result points before the buffer, and only rows from `top` on may be reached
  // through it; integers are used because pointer arithmetic outside an array is undefined.
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uintptr_t>(rows) -
                                          static_cast<std::uintptr_t>(top) * static_cast<std::uintptr_t>(width) *
                                              sizeof(std::uint32_t));
}

}  // namespace

// Writes only to the slot's own rows, never to the target; KeepBand moves the result there.
void SoftRenderer::DrawBandAside(int i, int slot) {
  const PixelArea& band = round_.bands[static_cast<std::size_t>(i)];
  std::uint32_t* mine = FromRow(aside_[static_cast<std::size_t>(slot)].data(), band.top, width_);
  DrawArea(mine, width_, round_.jobs, band, round_.clear, round_.under, width_);
}

void SoftRenderer::KeepBand(int i, int slot) {
  const PixelArea& band = round_.bands[static_cast<std::size_t>(i)];
  const std::uint32_t* mine = FromRow(aside_[static_cast<std::size_t>(slot)].data(), band.top, width_);
  for (int y = band.top; y < band.bottom; ++y) {
    const std::uint32_t* from = mine + static_cast<std::ptrdiff_t>(y) * width_;
    // Copies the band's columns only: the rest of the slot's rows may hold leftovers from other
    // bands.
    std::copy(from + band.left, from + band.right,
              round_.target + static_cast<std::ptrdiff_t>(y) * round_.stride + band.left);
  }
}

namespace {

// The colour's alpha is ignored and full alpha set, since the kernels draw over an opaque picture.
std::uint32_t ClearPixel(const engine::Color& c) {
  return 0xff000000u | std::uint32_t(RasterUnit(c.r) * 255 / 256) << 16 |
         std::uint32_t(RasterUnit(c.g) * 255 / 256) << 8 | std::uint32_t(RasterUnit(c.b) * 255 / 256);
}

}  // namespace

void SoftRenderer::Draw(const engine::DrawList& list, const std::vector<PixelArea>& areas, int oneThreadPixels,
                        std::size_t fromUnder) {
  DrawInto(canvas_.data(), width_, list, areas, oneThreadPixels, fromUnder);
}

// `target` is addressed in the picture's own coordinates, with rows `stride` pixels apart, even
// when only some areas are drawn.
void SoftRenderer::DrawInto(std::uint32_t* target, int stride, const engine::DrawList& list,
                            const std::vector<PixelArea>& areas, int oneThreadPixels, std::size_t fromUnder) {
  // Comes before the picture cache is touched, as a thread from the last round may still be
  // reading its textures.
  pool_.Settle();
  ++frame_;
  pictures_.BeginFrame();
  // Room for a new screen's pictures before they are decoded.
  KeepPicturesInBudget(list);
  DecodeNewPictures(list);
  // The kept bottom of the picture stands in for the items it holds.
  const bool under = fromUnder > 0 && fromUnder == underCount_ && fromUnder <= list.items.size();
  const std::vector<RasterJob> jobs = Jobs(list, under ? fromUnder : 0);
  Raster(target, stride, jobs, areas, ClearPixel(list.clear), under ? under_.data() : nullptr, oneThreadPixels);
  pictures_.EndFrame();
  if (frame_ % 60 == 0) Trim();
}

void SoftRenderer::KeepUnder(const engine::DrawList& list, std::size_t count) {
  pool_.Settle();
  // Until NoteUnder sets the count again, the kept bottom counts as absent.
  underCount_ = 0;
  count = std::min(count, list.items.size());
  if (count == 0) {
    under_ = {};
    underItems_.items.clear();
    return;
  }
  engine::DrawList bottom;
  bottom.clear = list.clear;
  bottom.items.assign(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(count));
  ++frame_;
  pictures_.BeginFrame();
  // Gets the whole list rather than `bottom`, so pictures of the items above are also named as
  // shown.
  KeepPicturesInBudget(list);
  DecodeNewPictures(bottom);
  ComposeUnder(bottom, count);
  pictures_.EndFrame();
}

void SoftRenderer::ComposeUnder(const engine::DrawList& list, std::size_t count) {
  count = std::min(count, list.items.size());
  under_.resize(canvas_.size());
  // Covers the whole picture, so `under_` needs no clearing after its resize.
  Raster(under_.data(), width_, Jobs(list, 0, count), {{0, 0, width_, height_}}, ClearPixel(list.clear), nullptr, 0);
  NoteUnder(list, count);
}

void SoftRenderer::NoteUnder(const engine::DrawList& list, std::size_t count) {
  underCount_ = count;
  underItems_.clear = list.clear;
  underItems_.items.assign(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(count));
}

// Finds which part of the item's quad, as fractions 0..1 across and down, can show texels that are
// not clear. False means unknown: not a sprite, picture not kept, or no spans worked out.
bool SoftRenderer::ShownPart(const engine::DrawItem& item, engine::Vec2& from, engine::Vec2& to) const {
  if (item.kind != engine::DrawItem::Kind::Sprite || !item.sprite) return false;
  const SoftTexture* t = pictures_.Kept(*item.sprite);
  if (!t || t->rows.empty() || t->width <= 0 || t->height <= 0) return false;
  const float du = item.uv1.x - item.uv0.x, dv = item.uv1.y - item.uv0.y;
  if (du == 0 || dv == 0) return false;
  constexpr float kWiden = 2;  // texels
  const auto along = [](float a, float b, float size, float uv0, float d, float& lo, float& hi) {
    // Inverts the uv mapping. For texels 20..60 of 100 and uv 0..1, widening gives 18..62 and so
    // 0.18..0.62. Mirrored (uv0 1, d -1) the ends come out as 0.82 and 0.38, hence the min and
    // max. The widening allows for smooth sampling, which mixes in neighbouring texels.
    const float p = ((a - kWiden) / size - uv0) / d, q = ((b + kWiden) / size - uv0) / d;
    lo = std::clamp(std::min(p, q), 0.f, 1.f);
    hi = std::clamp(std::max(p, q), 0.f, 1.f);
  };
  if (t->shown.width() <= 0 || t->shown.height() <= 0) {
    // A clear picture draws nothing anywhere.
    from = to = {0, 0};
    return true;
  }
  along(static_cast<float>(t->shown.left), static_cast<float>(t->shown.right), static_cast<float>(t->width), item.uv0.x,
        du, from.x, to.x);
  along(static_cast<float>(t->shown.top), static_cast<float>(t->shown.bottom), static_cast<float>(t->height),
        item.uv0.y, dv, from.y, to.y);
  return true;
}

// Reads the renderer's own canvas only; a frame sent to another target through DrawInto does not
// appear. Alpha is dropped, leaving three bytes a pixel in the order red, green, blue.
void SoftRenderer::ReadBack(engine::Picture& out) const {
  out.width = width_;
  out.height = height_;
  out.rgb.resize(canvas_.size() * 3);
  for (std::size_t i = 0; i < canvas_.size(); ++i) {
    const std::uint32_t p = canvas_[i];
    out.rgb[i * 3] = static_cast<std::uint8_t>(p >> 16);
    out.rgb[i * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
    out.rgb[i * 3 + 2] = static_cast<std::uint8_t>(p);
  }
}

}  // namespace desktop

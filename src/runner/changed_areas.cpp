/*
 * Compares two draw lists position by position and turns the differences into a few rectangles to
 * redraw. Each changed item passes through Add, which boxes it, widens the box by a margin and
 * clips it to the screen; ChangedAreas then joins close rectangles and falls back to the whole
 * screen when too many or too large ones remain. SameItem decides what counts as a change, so any
 * property that alters an item's picture has to be compared there.
 */
#include "runner/changed_areas.h"

#include <algorithm>

namespace runner {
namespace {

constexpr float kMargin = 3;         // smoothed and resampled edges reach a little past the quad
constexpr float kJoinDistance = 24;  // patches this close are drawn as one
constexpr std::size_t kMostAreas = 8;
constexpr float kWholeScreenShare = 0.6f;

const Area kScreen{0, 0, static_cast<float>(engine::kDesignWidth), static_cast<float>(engine::kDesignHeight)};

bool Invisible(const engine::DrawItem& item) { return item.color.a <= 0; }

Area Bounds(const engine::DrawItem& item, const DrawnBox& drawn) {
  const engine::QuadBox quad = engine::BoxOf(item);
  Area a{quad.left, quad.top, quad.right, quad.bottom};
  // The callback can only shrink the quad's box, since the two are intersected.
  if (Area narrowed; drawn && drawn(item, narrowed)) {
    // Nothing drawn at all: no area.
    if (narrowed.width() <= 0 || narrowed.height() <= 0) return {};
    a = {std::max(a.left, narrowed.left), std::max(a.top, narrowed.top), std::min(a.right, narrowed.right),
         std::min(a.bottom, narrowed.bottom)};
  }
  // Letters may stand a little outside their box.
  const float margin =
      item.kind == engine::DrawItem::Kind::Text ? kMargin + item.fontSize * 0.5f + item.outline : kMargin;
  // A text item of font size 40 with outline 2 grows by 3 + 20 + 2 = 25 on each side, any other
  // item by 3.
  return {a.left - margin, a.top - margin, a.right + margin, a.bottom + margin};
}

// The gap must be small on both axes: with overlapping heights, a patch ending at x 100 is near
// one starting at 124 but not one starting at 125.
bool Near(const Area& a, const Area& b) {
  return a.left <= b.right + kJoinDistance && b.left <= a.right + kJoinDistance && a.top <= b.bottom + kJoinDistance &&
         b.top <= a.bottom + kJoinDistance;
}

Area Join(const Area& a, const Area& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

void Add(std::vector<Area>& areas, const engine::DrawItem& item, const DrawnBox& drawn) {
  if (Invisible(item)) return;
  Area a = Bounds(item, drawn);
  // Bounds answers with an empty area when nothing is drawn; it is dropped here, before clipping.
  if (a.width() <= 0 || a.height() <= 0) return;
  a = {std::max(a.left, kScreen.left), std::max(a.top, kScreen.top), std::min(a.right, kScreen.right),
       std::min(a.bottom, kScreen.bottom)};
  // An item wholly off the screen comes out of the clipping with no width or height and adds
  // nothing.
  if (a.width() > 0 && a.height() > 0) areas.push_back(a);
}

}  // namespace

bool SameItem(const engine::DrawItem& a, const engine::DrawItem& b) {
  if (a.kind != b.kind || a.sprite != b.sprite || !(a.color == b.color)) return false;
  for (int i = 0; i < 4; ++i)
    if (a.corners[i].x != b.corners[i].x || a.corners[i].y != b.corners[i].y) return false;
  if (a.uv0.x != b.uv0.x || a.uv0.y != b.uv0.y || a.uv1.x != b.uv1.x || a.uv1.y != b.uv1.y) return false;
  // The text fields count only for text items; a difference in them on other kinds is no change.
  if (a.kind == engine::DrawItem::Kind::Text)
    return a.text == b.text && a.fontSize == b.fontSize && a.bold == b.bold && a.align == b.align &&
           a.outline == b.outline;
  return true;
}

std::size_t SameItemsBelow(const engine::DrawList& before, const engine::DrawList& after) {
  if (!(before.clear == after.clear)) return 0;
  const std::size_t common = std::min(before.items.size(), after.items.size());
  for (std::size_t i = 0; i < common; ++i) {
    const engine::DrawItem &was = before.items[i], &is = after.items[i];
    if (!SameItem(was, is) && !(Invisible(was) && Invisible(is))) return i;
  }
  return common;
}

std::vector<Area> ChangedAreas(const engine::DrawList& before, const engine::DrawList& after) {
  return ChangedAreas(before, after, nullptr);
}

std::vector<Area> ChangedAreas(const engine::DrawList& before, const engine::DrawList& after, const DrawnBox& drawn) {
  if (!(before.clear == after.clear)) return {kScreen};
  std::vector<Area> areas;
  const std::size_t common = std::min(before.items.size(), after.items.size());
  // Items are paired by index, so one inserted low in the list shifts those above it, and each is
  // then compared with a different neighbour.
  for (std::size_t i = 0; i < common; ++i) {
    const engine::DrawItem &was = before.items[i], &is = after.items[i];
    if (SameItem(was, is) || (Invisible(was) && Invisible(is))) continue;
    Add(areas, was, drawn);
    Add(areas, is, drawn);
  }
  // At most one of these two loops runs: items past the shorter list have vanished or are new.
  for (std::size_t i = common; i < before.items.size(); ++i) Add(areas, before.items[i], drawn);
  for (std::size_t i = common; i < after.items.size(); ++i) Add(areas, after.items[i], drawn);

  // Join areas that touch or nearly do, until none is left to join.
  for (bool joined = true; joined;) {
    // The search starts over after each join, because the larger area may now reach one already
    // passed. With spans 0-10, 60-70 and 30-40, the first joins the third into 0-40, which only
    // then is near 60-70.
    joined = false;
    for (std::size_t i = 0; i < areas.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j)
        if (Near(areas[i], areas[j])) {
          areas[i] = Join(areas[i], areas[j]);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
          break;
        }
  }
  // Areas left apart by the joining do not overlap, so the sum counts no pixel twice.
  float covered = 0;
  for (const Area& a : areas) covered += a.width() * a.height();
  if (areas.size() > kMostAreas || covered > kWholeScreenShare * kScreen.width() * kScreen.height()) return {kScreen};
  return areas;
}

}  // namespace runner

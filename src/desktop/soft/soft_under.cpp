#include "desktop/soft/soft_under.h"

#include <algorithm>

namespace desktop {

bool DrawnBox(const SoftRenderer& soft, const engine::DrawItem& item, float scale, runner::Area& box) {
  const engine::Vec2* c = item.corners;
  if (c[0].y != c[1].y || c[3].y != c[2].y || c[0].x != c[3].x || c[1].x != c[2].x) return false;
  engine::Vec2 from, to;
  if (!soft.ShownPart(item, from, to)) return false;
  if (to.x <= from.x || to.y <= from.y) {
    box = {};
    return true;
  }
  // The quad's point at fractions (x, y) of its edges; the box of a part's four corners holds all
  // of it.
  const auto at = [&](float x, float y) {
    return c[0] + (c[1] - c[0]) * x + (c[3] - c[0]) * y + (c[0] - c[1] + c[2] - c[3]) * (x * y);
  };
  const engine::Vec2 p[4] = {at(from.x, from.y), at(to.x, from.y), at(to.x, to.y), at(from.x, to.y)};
  box = {p[0].x, p[0].y, p[0].x, p[0].y};
  for (const engine::Vec2& q : p) {
    box.left = std::min(box.left, q.x);
    box.top = std::min(box.top, q.y);
    box.right = std::max(box.right, q.x);
    box.bottom = std::max(box.bottom, q.y);
  }
  const float pixel = scale > 0 ? 1 / scale : 1;
  box = {box.left - pixel, box.top - pixel, box.right + pixel, box.bottom + pixel};
  return true;
}

namespace {

// Whether `item` may draw inside `patch` (in pixels of a picture at `scale` pixels per design
// pixel): its drawn box, with room for smoothed edges and for letters standing outside their box.
bool DrawsInside(const SoftRenderer& soft, const engine::DrawItem& item, const PixelArea& p, float scale) {
  if (item.color.a <= 0) return false;
  runner::Area box;
  if (!DrawnBox(soft, item, scale, box)) {
    const engine::QuadBox quad = engine::BoxOf(item);
    box = {quad.left, quad.top, quad.right, quad.bottom};
  } else if (box.width() <= 0 || box.height() <= 0) {
    return false;
  }
  const float margin =
      2 + (item.kind == engine::DrawItem::Kind::Text ? item.fontSize * 0.5f + static_cast<float>(item.outline) : 0);
  return (box.left - margin) * scale < static_cast<float>(p.right) &&
         (box.right + margin) * scale > static_cast<float>(p.left) &&
         (box.top - margin) * scale < static_cast<float>(p.bottom) &&
         (box.bottom + margin) * scale > static_cast<float>(p.top);
}

// Whether any of the items [from, to) of `list` may draw inside one of `patches`.
bool DrawsInside(const SoftRenderer& soft, const engine::DrawList& list, std::size_t from, std::size_t to,
                 const std::vector<PixelArea>& patches, float scale) {
  for (std::size_t i = from; i < std::min(to, list.items.size()); ++i)
    for (const PixelArea& p : patches)
      if (DrawsInside(soft, list.items[i], p, scale)) return true;
  return false;
}

}  // namespace

std::size_t UnderPolicy::Choose(SoftRenderer& soft, const engine::DrawList& drawn, const engine::DrawList& list,
                                std::vector<PixelArea>& patches, std::vector<PixelArea>& fromClear,
                                long long patchPixels, long long busyPixels, float scale) {
  fromClear.clear();
  const std::size_t same = runner::SameItemsBelow(drawn, list);
  const std::size_t kept = soft.underCount();
  const engine::DrawList& under = soft.underItems();
  // The kept bottom still holds in a patch where none of the items it took in draws differently
  // now: a blink below the moving items changes the picture only around the eyes, and the patches
  // elsewhere still start from it; those where it does not hold start from the clear colour.
  std::vector<PixelArea> held;
  long long heldPixels = 0;
  if (kept > 0 && kept <= list.items.size() && kept <= under.items.size() && under.clear == list.clear) {
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < kept; ++i) {
      const engine::DrawItem &was = under.items[i], &is = list.items[i];
      if (!runner::SameItem(was, is) && !(was.color.a <= 0 && is.color.a <= 0)) changed.push_back(i);
    }
    for (const PixelArea& p : patches) {
      bool holds = true;
      for (std::size_t i : changed)
        if (DrawsInside(soft, under.items[i], p, scale) || DrawsInside(soft, list.items[i], p, scale)) {
          holds = false;
          break;
        }
      if (holds) {
        held.push_back(p);
        heldPixels += static_cast<long long>(p.width()) * p.height();
      } else {
        fromClear.push_back(p);
      }
    }
  }
  const bool keptHolds = !held.empty();
  const auto split = [&] {
    patches = held;
    return kept;
  };
  // A busy screen, or a frame where most of the screen changed (a large picture coming or going),
  // starts from the kept bottom where it still holds, but composes none: what changes there
  // changes everywhere.
  if (patchPixels >= busyPixels) {
    if (keptHolds) return split();
    fromClear.clear();
    return 0;
  }
  // Patches the kept bottom does not hold for, frame after frame (something low down moved and
  // stays moved, under the moving items), call for a bottom composed again, as does a frame where
  // it holds for none or for less than the rest.
  clearFrames_ = fromClear.empty() ? 0 : clearFrames_ + 1;
  const bool compose = !keptHolds || heldPixels < patchPixels - heldPixels || clearFrames_ >= kSettleFrames;
  if (!compose) {
    // A bottom that holds but fewer items than stay the same (kept while something low down moved
    // for a moment, say) is composed again once the larger one has stayed for a while and would
    // have spared drawing in the patches on that many frames: composing costs a whole screen's
    // drawing, and items that lie beside the moving ones save none.
    if (!fromClear.empty() || kept >= same)
      settled_ = 0;
    else if (DrawsInside(soft, list, kept, same, patches, scale))
      ++settled_;
    if (settled_ < kSettleFrames) return split();
  }
  settled_ = 0;
  clearFrames_ = 0;
  fromClear.clear();
  if (same == 0) return 0;
  soft.KeepUnder(list, same);
  return same;
}

}  // namespace desktop

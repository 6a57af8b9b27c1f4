#pragma once
// The parts of the screen whose picture differs between two frames, so that a window redraws only
// those: an idle screen with a few small animations then costs a few small patches a frame
// instead of the whole screen.
#include <functional>
#include <vector>

#include "engine/render/draw_list.h"

namespace runner {

struct Area {
  float left = 0, top = 0, right = 0, bottom = 0;  // design pixels
  float width() const { return right - left; }
  float height() const { return bottom - top; }
  bool operator==(const Area&) const = default;
};

// Empty when both frames show the same picture. Items are compared in draw order; each changed
// item adds where it was and where it is now, with a margin for smoothed edges. Nearby areas are
// joined, and when they would cover most of the screen the answer is the whole screen.
std::vector<Area> ChangedAreas(const engine::DrawList& before, const engine::DrawList& after);

// The box (design pixels, before any margin) an item may draw in: false to take its quad's box. A
// picture that is clear around its drawing (a blink over a face) draws in far less than its quad.
using DrawnBox = std::function<bool(const engine::DrawItem&, Area&)>;
// The same with each item's box narrowed by `drawn`.
std::vector<Area> ChangedAreas(const engine::DrawList& before, const engine::DrawList& after, const DrawnBox& drawn);

// Whether two items draw the same picture in the same place.
bool SameItem(const engine::DrawItem& a, const engine::DrawItem& b);
// How many items at the bottom of the frames draw the same (items neither frame shows count as
// the same); 0 when the clear colour changed. The screen's picture below the first item that
// changed is the same in both frames.
std::size_t SameItemsBelow(const engine::DrawList& before, const engine::DrawList& after);

}  // namespace runner

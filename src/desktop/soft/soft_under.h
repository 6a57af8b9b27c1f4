#pragma once
// When a frame's patches start from the renderer's kept bottom picture (SoftRenderer::KeepUnder)
// and when that picture is composed again: the one choice of the window without a graphics card
// and of the web page, both of which redraw only the patches of each frame that changed.
#include <cstddef>
#include <vector>

#include "desktop/soft/soft_raster.h"
#include "desktop/soft/soft_renderer.h"
#include "engine/render/draw_list.h"
#include "runner/changed_areas.h"

namespace desktop {

// The box (design pixels) an upright sprite item may draw in, from where its picture is not clear,
// with a pixel of the picture at `scale` pixels per design pixel around it (a pixel takes the
// texels around its centre); false for its quad's box. A turned item keeps its quad's box: its
// pixels may round differently where a patch's edge cuts through it.
bool DrawnBox(const SoftRenderer& soft, const engine::DrawItem& item, float scale, runner::Area& box);

class UnderPolicy {
 public:
  // A kept bottom picture with fewer items than stay the same is composed again after this many
  // frames on which the items it would take in were drawn in the patches; so is one that has not
  // held for some patches this many frames in a row.
  static constexpr int kSettleFrames = 30;

  // How many items at the bottom of `list` this frame's `patches` start from, the bottom composed
  // (again) in `soft` where needed; 0 to draw them from the clear colour up. `drawn` is the frame
  // before; the patches, `patchPixels` pixels in all at `scale` pixels per design pixel, compose
  // none at `busyPixels` or more (what changes there changes everywhere). The patches the kept
  // bottom does not hold for are moved to `fromClear`, to be drawn from the clear colour up.
  std::size_t Choose(SoftRenderer& soft, const engine::DrawList& drawn, const engine::DrawList& list,
                     std::vector<PixelArea>& patches, std::vector<PixelArea>& fromClear, long long patchPixels,
                     long long busyPixels, float scale);

 private:
  int settled_ = 0;      // frames a larger bottom than the kept one was drawn in the patches
  int clearFrames_ = 0;  // frames in a row with patches the kept bottom did not hold for
};

}  // namespace desktop

/*
 * Turns window pixels into design pixels and corrects a dragged window to the design shape. For
 * picks one scale and the offsets that centre the picture; width, height and ToDesign work from
 * those values, so a new output size needs a new fit.
 */
#include "runner/screen_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/draw_list.h"

namespace runner {

float ScreenFit::width() const { return engine::kDesignWidth * scale; }
float ScreenFit::height() const { return engine::kDesignHeight * scale; }

ScreenFit ScreenFit::For(int outputWidth, int outputHeight) {
  ScreenFit fit;
  // An empty output keeps the default scale of 1, so ToDesign has no zero to divide by.
  if (outputWidth <= 0 || outputHeight <= 0) return fit;
  // The smaller ratio wins: 1920 x 1200 gives min(1.5, 1.667) = 1.5, a 1920 x 1080 picture with
  // bars of 60 pixels above and below.
  fit.scale = std::min(static_cast<float>(outputWidth) / engine::kDesignWidth,
                       static_cast<float>(outputHeight) / engine::kDesignHeight);
  fit.x = (outputWidth - fit.width()) * 0.5f;
  fit.y = (outputHeight - fit.height()) * 0.5f;
  return fit;
}

engine::Vec2 ScreenFit::ToDesign(engine::Vec2 output) const { return {(output.x - x) / scale, (output.y - y) / scale}; }

bool ScreenFit::Contains(engine::Vec2 design) const {
  return design.x >= 0 && design.y >= 0 && design.x < engine::kDesignWidth && design.y < engine::kDesignHeight;
}

WindowSize KeepAspect(WindowSize previous, WindowSize dragged, float minimum) {
  const double aspect = static_cast<double>(engine::kDesignWidth) / engine::kDesignHeight;
  const int dw = std::abs(dragged.width - previous.width), dh = std::abs(dragged.height - previous.height);
  WindowSize out = dragged;
  // On a tie the width leads.
  if (dw >= dh)
    out.height = static_cast<int>(std::lround(dragged.width / aspect));
  else
    out.width = static_cast<int>(std::lround(dragged.height * aspect));
  const int minWidth = static_cast<int>(std::lround(engine::kDesignWidth * minimum));
  if (out.width < minWidth) out = {minWidth, static_cast<int>(std::lround(minWidth / aspect))};
  return out;
}

}  // namespace runner

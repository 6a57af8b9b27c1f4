#pragma once
// Fits the 1280 x 720 design screen into a window of any shape: scaled as large as it fits,
// centred, with bars on the two other sides.
#include "engine/math/vec.h"

namespace runner {

struct ScreenFit {
  float x = 0, y = 0;  // top left of the picture in the window's output pixels
  float scale = 1;     // output pixels per design pixel
  float width() const;
  float height() const;

  static ScreenFit For(int outputWidth, int outputHeight);
  // A point in output pixels to design pixels (may fall outside the screen, on a bar).
  engine::Vec2 ToDesign(engine::Vec2 output) const;
  bool Contains(engine::Vec2 design) const;
};

// The window size that keeps the design screen's shape after the player dragged the window to
// `width` x `height`: the side that moved leads, the other follows (both at least `minimum`
// times the design size).
struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};
WindowSize KeepAspect(WindowSize previous, WindowSize dragged, float minimum = 0.25f);

}  // namespace runner

#pragma once
// Text: a UI label, drawn by the front end inside its box. Laid out like Image (size in pixels).
// It never catches taps: a label on a button lets the tap through to the button.
#include <string>

#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/render/color_target.h"
#include "engine/render/draw_list.h"

namespace engine {

class Text : public Component, public IColorTarget {
 public:
  std::string text;     // UTF-8
  float fontSize = 32;  // design pixels at scale 1
  Color color;
  TextAlign alignment = TextAlign::Center;
  bool bold = false;
  Vec2 size{160, 40};  // the box, in pixels
  Vec2 pivot{0.5f, 0.5f};
  // A ring of this many design pixels round every letter, in outlineColor, drawn under the
  // letters: it keeps light text readable on light pictures (0: none).
  float outline = 0;
  Color outlineColor{0, 0, 0, 1};

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

}  // namespace engine

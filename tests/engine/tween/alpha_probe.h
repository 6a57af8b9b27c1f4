#pragma once
// A stand-in renderer for fading tests: it only holds a colour.
#include "engine/meta/class_builder.h"
#include "engine/render/color_target.h"

namespace enginetest {

class AlphaProbe : public engine::Component, public engine::IColorTarget {
 public:
  engine::Color color;
  engine::Color GetColor() const override { return color; }
  void SetColor(engine::Color c) override { color = c; }
  static void Register() { engine::Class<AlphaProbe>("AlphaProbe").field("color", &AlphaProbe::color); }
};

}  // namespace enginetest

#pragma once
// PanelDepthManager: lifts a whole panel in the drawing order by shifting every sprite renderer
// and canvas below it once, when it starts.
#include <cstdint>

#include "engine/object/component.h"

namespace game {

class PanelDepthManager : public engine::Component {
 public:
  std::int32_t Sprite_Depth_Offset = 0;
  std::int32_t Canvas_Depth_Offset = 0;
  bool inHundreds = false;  // both offsets count in hundreds

  void Start() override;
};

}  // namespace game

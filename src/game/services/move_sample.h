#pragma once
// MoveSample: moves its object twice with the tweening library's move-to after fixed delays.
#include "engine/object/component.h"

namespace game {

class MoveSample : public engine::Component {
 public:
  void Start() override;
  void ScaleIn();   // 10 units to the right in 1 s
  void ScaleOut();  // to x = 10 with exponential ease in and out
};

}  // namespace game

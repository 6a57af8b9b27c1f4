#pragma once
// Loading: shows one of three pictures, slides it in, and moves on to the character selection
// after 2.5 s. The back key is ignored while it shows.
#include <memory>
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "game/core/base_menu.h"

namespace game {

class Loading : public BaseMenu {
 public:
  engine::Ref<engine::GameObject> randomItem;         // a UI image with a position tween
  std::vector<std::shared_ptr<engine::Sprite>> item;  // the pictures to choose from, at least 3

  void Start() override;
  // Nothing happens on the back key here: the only way on is the timed step.
  void Update() override {}

  void RandomItem();
  void NextSceneTranition();  // timed step
};

}  // namespace game

#pragma once
// CharacterSelectionScene: the three girls side by side. A tap on a girl brings her forward and
// shows her name plate; a tap on the name plate picks her, moves the girls off and, a second
// later, opens the level map. The pick lives in memory only.
#include <array>

#include "engine/object/ref.h"
#include "game/core/base_menu.h"

namespace game {

class CharacterSelectionScene : public BaseMenu {
 public:
  // Sophia, Emma and Olivia. Each has a sprite renderer, a box collider, a scale tween, position
  // tweens (one for Sophia, two for the others), and a child "name" with a child "Particle".
  engine::Ref<engine::GameObject> characterOne;
  engine::Ref<engine::GameObject> characterTwo;
  engine::Ref<engine::GameObject> characterThree;

  void OnCharacterOnePress();
  void OnCharacterTwoPress();
  void OnCharacterThreePress();
  void OnSophiaClick();
  void OnEmmaClick();
  void OnOliviaClick();
  void NextSceneTranition();  // timed step
  void OnBackBtnPress() override;

 private:
  std::array<const engine::Ref<engine::GameObject>*, 3> Girls() const;
  void Preview(int girl);
  void Confirm(int girl);
};

}  // namespace game

#pragma once
// A small set of template screens kept beside the game's own: a main menu, a selection and a
// game-play screen and a dummy. The game's flow never reaches them; a scene may register them.
#include <memory>
#include <string>

#include "engine/object/ref.h"
#include "game/core/base_menu.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class MainMenuScene : public BaseMenu {
 public:
  void Start() override;
  void OnBackBtnPress() override;
  void Play();
  void OnFinishedTest(const std::string& abc, int a, engine::GameObject* hello);
  void OnFinishedTest(engine::GameObject* hello);
};

class SelectionScene : public BaseMenu {
 public:
  engine::Ref<engine::SpriteRenderer> sp;  // no operation uses it

  void Start() override;
  void OnBackBtnPress() override;
  void GoAhead();
  void Delay() {}
};

class Gameplay : public BaseMenu {
 public:
  void Play();
  void OnFinishedTest(const std::string& abc, int a, engine::GameObject* hello);
};

class DummyScene : public BaseMenu {
 public:
  void OnBackBtnPress() override;
};

}  // namespace game

#pragma once
// GameManager: the game-wide state carried from screen to screen (the girl picked, her make-up,
// the shopping list, the dressed girl) and the stored progress defaults. None of the in-memory
// fields is stored; each run starts them afresh.
#include <vector>

#include "engine/meta/event.h"
#include "engine/object/ref.h"
#include "game/core/game_state.h"
#include "game/core/navigation_manager.h"
#include "game/core/singleton.h"

namespace game {

class GameManager : public Singleton<GameManager> {
 public:
  using GameState = game::GameState;

  GameState initialState = GameState::MainMenuScene;
  GameState Stack_Peek = GameState::MainMenuScene;
  // Usable from construction on: the menu manager's creation step reads it before this
  // component's own start step.
  NavigationManager navigationManager;
  engine::Event GameStateChanged;
  int GamePlayCount = 0;
  bool Call_Rate_Us = false;
  int SelectedCharacter = 0;  // 0 none yet, 1 Sophia, 2 Emma, 3 Olivia
  int hair = 0;
  int eye = 0;
  int cheekShades = 0;
  int eyeShades = 0;
  int lipstick = 0;
  int necklace = 0;
  int gift = 0;
  int earing = 0;
  int lashes = 0;
  std::vector<int> itemForCasher;  // the scene gives it its ten slots
  int CashCounter = 0;
  engine::Ref<engine::GameObject> DressUpCharacter;
  int rateUsCount = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnGameStateChanged();

 private:
  int changedListener_ = 0;
};

}  // namespace game

#include "game/core/game_state.h"

namespace game {

std::string GameStateName(GameState state) {
  switch (state) {
    case GameState::MainMenuScene:
      return "MainMenuScene";
    case GameState::SelectionScene:
      return "SelectionScene";
    case GameState::GamePlayScene:
      return "GamePlayScene";
    case GameState::ExitPanel:
      return "ExitPanel";
    case GameState::DummyScene:
      return "DummyScene";
    case GameState::StartGameScene:
      return "StartGameScene";
    case GameState::LoadingScene:
      return "LoadingScene";
    case GameState::CharacterSelectionScene:
      return "CharacterSelectionScene";
    case GameState::LevelSelectionScene:
      return "LevelSelectionScene";
    case GameState::MakeUpScene:
      return "MakeUpScene";
    case GameState::DressUpScene:
      return "DressUpScene";
    case GameState::ShopingArea:
      return "ShopingArea";
    case GameState::cashCounter:
      return "cashCounter";
    case GameState::PhotoShoot:
      return "PhotoShoot";
  }
  return std::to_string(static_cast<int>(state));
}

}  // namespace game

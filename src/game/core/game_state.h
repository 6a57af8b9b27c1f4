#pragma once
// The screens of the main scene. Each screen registers under one of these values.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class GameState : std::int32_t {
  MainMenuScene = 0,
  SelectionScene = 1,
  GamePlayScene = 2,
  ExitPanel = 3,
  DummyScene = 4,
  StartGameScene = 5,
  LoadingScene = 6,
  CharacterSelectionScene = 7,
  LevelSelectionScene = 8,
  MakeUpScene = 9,
  DressUpScene = 10,
  ShopingArea = 11,
  cashCounter = 12,
  PhotoShoot = 13,
};

// The value's name ("LevelSelectionScene"), or its number when it has none.
std::string GameStateName(GameState state);

// A stack of screens; the back of the vector is the top, the screen on show.
using NavigationStack = std::vector<GameState>;

}  // namespace game

#pragma once
// The five mini-games in play order, once. The stored progress defaults, the level map's buttons
// and shutters, the class registration and the benchmarks' screens all walk this list, and the
// scenes have the same rows in tables/minigames.json (the map's buttons, the main scene's screen
// files and menus). A new mini-game is a folder under minigames/ and a row here and there.
#include <array>

#include "game/core/game_state.h"
#include "game/core/progress_keys.h"

namespace game {

// X(state, unlock key, value on first run, the flag it also needs to open or nullptr, the
// class-registration function of its folder, Register<folder>Classes).
#define DAZZLE_MINIGAMES(X)                                                \
  X(MakeUpScene, progress::kMakeUp, 1, nullptr, MakeUp)                    \
  X(DressUpScene, progress::kDressUp, 0, nullptr, DressUp)                 \
  X(PhotoShoot, progress::kPhotoShot, 0, progress::kIsGirlSet, PhotoShoot) \
  X(ShopingArea, progress::kShopingStore, 0, nullptr, Shopping)            \
  X(cashCounter, progress::kCashCounter, 0, nullptr, Shopping)

struct MiniGame {
  GameState state;
  const char* unlockKey;  // the stored flag that opens it on the map
  int firstRun;           // the flag's value in a fresh install
  const char* alsoNeeds;  // a second stored flag it needs to open, or nullptr
};

inline constexpr std::array kMiniGames = {
#define DAZZLE_MINIGAME_ROW(state, key, first, needs, folder) MiniGame{GameState::state, key, first, needs},
    DAZZLE_MINIGAMES(DAZZLE_MINIGAME_ROW)
#undef DAZZLE_MINIGAME_ROW
};

}  // namespace game

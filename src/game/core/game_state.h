#pragma once
// The screens of the main scene. Each screen registers under one of these values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Every screen state, once: X(name, value). The enum, its names, the scene files' reading of it
// and the play scripts' checks all come from this list, so a new screen is one line here. Values
// run from 0 without gaps: scene files and scripts may name a state by its number.
#define DAZZLE_GAME_STATES(X)   \
  X(MainMenuScene, 0)           \
  X(SelectionScene, 1)          \
  X(GamePlayScene, 2)           \
  X(ExitPanel, 3)               \
  X(DummyScene, 4)              \
  X(StartGameScene, 5)          \
  X(LoadingScene, 6)            \
  X(CharacterSelectionScene, 7) \
  X(LevelSelectionScene, 8)     \
  X(MakeUpScene, 9)             \
  X(DressUpScene, 10)           \
  X(ShopingArea, 11)            \
  X(cashCounter, 12)            \
  X(PhotoShoot, 13)

enum class GameState : std::int32_t {
#define DAZZLE_GAME_STATE_ENUMERATOR(name, value) name = value,
  DAZZLE_GAME_STATES(DAZZLE_GAME_STATE_ENUMERATOR)
#undef DAZZLE_GAME_STATE_ENUMERATOR
};

struct GameStateEntry {
  GameState state;
  std::string_view name;
};

// The states in value order.
inline constexpr std::array kGameStates = {
#define DAZZLE_GAME_STATE_ENTRY(name, value) GameStateEntry{GameState::name, #name},
    DAZZLE_GAME_STATES(DAZZLE_GAME_STATE_ENTRY)
#undef DAZZLE_GAME_STATE_ENTRY
};

namespace detail {
constexpr bool NumberedFromZero() {
  for (std::size_t i = 0; i < kGameStates.size(); ++i)
    if (static_cast<std::size_t>(kGameStates[i].state) != i) return false;
  return true;
}
}  // namespace detail
static_assert(detail::NumberedFromZero(), "screen states are numbered 0, 1, 2 ... in list order");

// The value's name ("LevelSelectionScene"), or its number when it has none.
std::string GameStateName(GameState state);

// The state of that name ("LevelSelectionScene") or number ("8"); none for anything else.
std::optional<GameState> ParseGameState(std::string_view word);

// A stack of screens; the back of the vector is the top, the screen on show.
using NavigationStack = std::vector<GameState>;

}  // namespace game

/*
 * Converts screen states to text and back through kGameStates, where each entry's index equals its
 * value.
 */
#include "game/core/game_state.h"

#include <charconv>

namespace game {

std::string GameStateName(GameState state) {
  // A negative value wraps to a huge index, fails the range check and comes out as its number.
  const auto i = static_cast<std::size_t>(state);
  if (i < kGameStates.size()) return std::string(kGameStates[i].name);
  return std::to_string(static_cast<int>(state));
}

std::optional<GameState> ParseGameState(std::string_view word) {
  int n = 0;
  const char* end = word.data() + word.size();
  // The whole word must parse: "8" gives LevelSelectionScene, "14" gives none, and "8x" goes on to
  // the name search.
  if (auto [at, ec] = std::from_chars(word.data(), end, n); ec == std::errc() && at == end) {
    if (n >= 0 && static_cast<std::size_t>(n) < kGameStates.size()) return kGameStates[n].state;
    return std::nullopt;
  }
  for (const GameStateEntry& entry : kGameStates)
    if (entry.name == word) return entry.state;
  return std::nullopt;
}

}  // namespace game

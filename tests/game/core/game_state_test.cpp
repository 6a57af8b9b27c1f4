/*
 * Holds the game states to their numbers and names. Each entry of the state table is sent through
 * the name function, the parser and the engine's enum registry, which must agree with one another;
 * input that is no state must be refused. RegisterCoreClasses has to run before the registry is
 * asked.
 */
#include "game/core/game_state.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "engine/object/class_info.h"
#include "game/core/core_classes.h"

using game::GameState;

namespace {

// Scene files and saved scripts name states by these numbers: they never change.
TEST(GameStateTest, ValuesStayWhereTheyAre) {
  ASSERT_EQ(game::kGameStates.size(), 14u);
  EXPECT_EQ(static_cast<int>(GameState::MainMenuScene), 0);
  EXPECT_EQ(static_cast<int>(GameState::StartGameScene), 5);
  EXPECT_EQ(static_cast<int>(GameState::LevelSelectionScene), 8);
  EXPECT_EQ(static_cast<int>(GameState::cashCounter), 12);
  EXPECT_EQ(static_cast<int>(GameState::PhotoShoot), 13);
}

TEST(GameStateTest, EveryStateIsNamedParsedAndReadFromSceneFilesAlike) {
  game::RegisterCoreClasses();
  const auto& registry = engine::EnumRegistry::Get();
  for (const auto& entry : game::kGameStates) {
    const std::string name(entry.name);
    SCOPED_TRACE(name);
    EXPECT_EQ(game::GameStateName(entry.state), name);
    EXPECT_EQ(game::ParseGameState(name), entry.state);
    EXPECT_EQ(game::ParseGameState(std::to_string(static_cast<int>(entry.state))), entry.state);
    // -1 is no state's number, so the lookup must really have written the value, even for the
    // state that is 0.
    long long value = -1;
    ASSERT_TRUE(registry.Lookup(typeid(GameState), name, value));
    EXPECT_EQ(value, static_cast<long long>(entry.state));
    EXPECT_EQ(registry.NameOf(typeid(GameState), value), name);
  }
}

TEST(GameStateTest, AnythingElseIsNoState) {
  // 14 is one past the last state. The others try a sign, stray characters, spaces on either side,
  // the wrong case and a number too large for an int.
  for (const char* word : {"", "14", "-1", "7x", " 7", "photoshoot", "PhotoShoot ", "99999999999"})
    EXPECT_EQ(game::ParseGameState(word), std::nullopt) << '"' << word << '"';
  // A value outside the table is named by its number, negative ones included.
  EXPECT_EQ(game::GameStateName(static_cast<GameState>(14)), "14");
  EXPECT_EQ(game::GameStateName(static_cast<GameState>(-3)), "-3");
}

}  // namespace

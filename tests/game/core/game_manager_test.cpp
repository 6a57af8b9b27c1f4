/*
 * Checks what the game manager does with stored settings, with state changes and with its scene
 * fields. On its first frame it fills in the settings that are missing, saves them, and leaves
 * those already there alone. Its GameStateChanged event makes it copy the top of the menu
 * manager's stack into Stack_Peek, but only while it is enabled. The fixture gives each test its
 * own settings file and world.
 */
#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/settings_store.h"
#include "game/core/game_test.h"
#include "game/core/menu_manager.h"

using engine::Settings;
using engine::SettingsStore;
using game::GameManager;
using game::GameState;
using Entries = std::vector<std::pair<std::string, int>>;

namespace {

class GameManagerTest : public gametest::GameTest {
 protected:
  GameManager* AddManager() { return world.CreateObject("Game")->AddComponent<GameManager>(); }
};

TEST_F(GameManagerTest, FirstRunWritesTheDefaultsAndSavesThem) {
  Settings().SetInt("TermsShown", 1);  // the consent scene's answers come before the main scene
  Settings().SetInt("userConsent", 1);
  GameManager* manager = AddManager();
  Frame();

  // The list is in key order, capitals first. The two values set above stay at 1, and makeUp is
  // the one default that is not 0.
  const Entries expected{{"RateUs", 0}, {"TermsShown", 1}, {"cashCounter", 0},  {"dressUp", 0},    {"isMakeUpDone", 0},
                         {"makeUp", 1}, {"photoShot", 0},  {"shopingStore", 0}, {"userConsent", 1}};
  EXPECT_EQ(Settings().Entries(), expected);
  EXPECT_FALSE(Settings().HasKey("isGirlSet"));
  // A second store opened on the same file sees just what was saved, not what the first one holds
  // in memory.
  EXPECT_EQ(SettingsStore(settings.file()).Entries(), expected);  // on disk too
  EXPECT_EQ(manager->SelectedCharacter, 0);
}

TEST_F(GameManagerTest, StoredValuesAreNeverOverwritten) {
  // Both values are the opposite of their defaults (makeUp 1, dressUp 0), so an overwrite would
  // show.
  Settings().SetInt("makeUp", 0);
  Settings().SetInt("dressUp", 1);
  Settings().SetInt("isGirlSet", 1);
  AddManager();
  Frame();
  EXPECT_EQ(Settings().GetInt("makeUp"), 0);
  EXPECT_EQ(Settings().GetInt("dressUp"), 1);
  EXPECT_EQ(Settings().GetInt("isGirlSet"), 1);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(SettingsStore(settings.file()).GetInt("photoShot", -1), 0);
}

TEST_F(GameManagerTest, StateChangeNotificationFollowsTheStackOnlyWhileEnabled) {
  AddScene("main", R"({"objects": [
      {"name": "Game", "components": [{"class": "GameManager", "initialState": "StartGameScene"}]},
      {"name": "Title", "active": false, "components": [{"class": "BaseMenu", "state": "StartGameScene"}]},
      {"name": "Loading", "active": false, "components": [{"class": "BaseMenu", "state": "LoadingScene"}]},
      {"name": "Menus", "components": [{"class": "MenuManager", "mode": "Objects", "menus": ["Title", "Loading"]}]}]})");
  ASSERT_TRUE(LoadScene("main"));
  GameManager* manager = GameManager::Instance().get();
  auto menus = game::MenuManager::Instance();
  EXPECT_EQ(manager->Stack_Peek, GameState::StartGameScene);  // the push of the initial state

  // Writing to the stack directly leaves Stack_Peek stale, so the invocations below show whether
  // the manager is listening.
  menus->navigationStack.push_back(GameState::LoadingScene);  // a change no push reported
  manager->SetEnabled(false);
  manager->GameStateChanged.Invoke();
  EXPECT_EQ(manager->Stack_Peek, GameState::StartGameScene);
  manager->SetEnabled(true);
  manager->GameStateChanged.Invoke();
  EXPECT_EQ(manager->Stack_Peek, GameState::LoadingScene);
  // Switching off and on again must leave one listener; a second one would mean that each enable
  // adds another without the disable taking it away.
  EXPECT_EQ(manager->GameStateChanged.listenerCount(), 1u);
}

TEST_F(GameManagerTest, TheSceneSetsEveryFieldByName) {
  AddScene("main", R"({"objects": [{"name": "Girl"}, {"name": "Game", "components": [{"class": "GameManager",
      "initialState": "StartGameScene", "Stack_Peek": 8, "GamePlayCount": 2, "Call_Rate_Us": true,
      "SelectedCharacter": 3, "hair": 1, "eye": 2, "cheekShades": 3, "eyeShades": 4, "lipstick": 5,
      "necklace": 6, "gift": 7, "earing": 8, "lashes": 9, "itemForCasher": [0, 0, 0, 0, 0, 0, 0, 0, 0, 4],
      "CashCounter": 10, "DressUpCharacter": "Girl", "rateUsCount": 11,
      "GameStateChanged": [{"target": ".", "op": "OnGameStateChanged"}]}]}]})");
  ASSERT_TRUE(LoadScene("main"));
  const GameManager& m = *GameManager::Instance();
  EXPECT_EQ(m.initialState, GameState::StartGameScene);
  // The scene gave this state as the number 8 and initialState as a name; both forms are read. No
  // menu manager is in the scene to push a state over it.
  EXPECT_EQ(m.Stack_Peek, GameState::LevelSelectionScene);
  EXPECT_EQ(m.GamePlayCount, 2);
  EXPECT_TRUE(m.Call_Rate_Us);
  // The numbers differ from field to field, so two names bound to each other's fields would show
  // up.
  EXPECT_EQ((std::vector<int>{m.SelectedCharacter, m.hair, m.eye, m.cheekShades, m.eyeShades, m.lipstick, m.necklace,
                              m.gift, m.earing, m.lashes, m.CashCounter, m.rateUsCount}),
            (std::vector<int>{3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(m.itemForCasher.size(), 10u);
  EXPECT_EQ(m.itemForCasher[9], 4);
  EXPECT_EQ(m.DressUpCharacter.get(), world.Find("Girl"));
  EXPECT_EQ(m.GameStateChanged.bindings.size(), 1u);
}

}  // namespace

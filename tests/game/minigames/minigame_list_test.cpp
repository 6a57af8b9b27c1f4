// The game's list of mini-games and the scenes' table of them are one list: the same rows in the
// same order. Each row's screen file is placed in the main scene and registered under the row's
// state, its button on the map leads there, and a fresh install stores the row's first-run flag.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/button.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_manager.h"
#include "game/core/minigames.h"
#include "game/game_classes.h"
#include "game/minigames/minigames_test.h"

using game::GameState;
using game::kMiniGames;

namespace {

nlohmann::json Games() {
  std::ifstream in(std::string(DAZZLE_ASSETS_DIR) + "/scenes/tables/minigames.json");
  return nlohmann::json::parse(in).at("games");
}

class MiniGameListTest : public gametest::MiniGamesTest {
 protected:
  MiniGameListTest() {
    game::RegisterGameClasses();
    engine::SceneManager::Reset();
    EXPECT_TRUE(engine::SceneManager::LoadBuildOrder(std::string(DAZZLE_ASSETS_DIR) + "/scenes"));
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow("main"));
    EXPECT_TRUE(engine::SceneManager::BuildAllParts());
    Frame();
  }
};

TEST_F(MiniGameListTest, EachRowIsPlacedRegisteredUnderItsStateAndOpenedByItsMapButton) {
  const nlohmann::json games = Games();
  ASSERT_EQ(games.size(), kMiniGames.size());
  auto menus = game::MenuManager::Instance();
  engine::GameObject* map = world.Find("Screens/LevelSelectionScene");
  ASSERT_NE(map, nullptr);
  for (std::size_t g = 0; g < kMiniGames.size(); ++g) {
    const nlohmann::json& row = games[g];
    const std::string state = game::GameStateName(kMiniGames[g].state);
    SCOPED_TRACE(state);
    game::BaseMenu* screen = menus->RegisteredMenu(kMiniGames[g].state);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->gameObject().Path(), row.at("menu").get<std::string>());
    // The map's button of the row: its object, its operation, and the map's field for it.
    engine::GameObject* button = map->FindChild(row.at("name").get<std::string>());
    ASSERT_NE(button, nullptr);
    const auto* press = button->GetComponent<engine::Button>();
    ASSERT_NE(press, nullptr);
    ASSERT_EQ(press->onClick.bindings.size(), 1u);
    EXPECT_EQ(press->onClick.bindings[0].operation, row.at("op").get<std::string>());
    EXPECT_NE(map->FindChild(row.at("name").get<std::string>() + "Shutter"), nullptr);
  }
}

TEST_F(MiniGameListTest, AFreshInstallStoresEachRowsFirstRunFlag) {
  for (const game::MiniGame& game : kMiniGames)
    EXPECT_EQ(engine::Settings().GetInt(game.unlockKey, -1), game.firstRun) << game.unlockKey;
}

}  // namespace

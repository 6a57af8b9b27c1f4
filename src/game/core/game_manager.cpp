#include "game/core/game_manager.h"

#include "engine/platform/settings_store.h"
#include "game/core/menu_manager.h"
#include "game/core/minigames.h"
#include "game/core/progress_keys.h"

namespace game {
namespace {
// Progress keys the game manager gives a value on first run, in the order it writes them: the
// rating answer, each mini-game's flag, and whether the girl is made up.
void SetDefault(engine::SettingsStore& store, const char* key, int value) {
  if (!store.HasKey(key)) store.SetInt(key, value);
}
}  // namespace

void GameManager::OnEnable() {
  changedListener_ = GameStateChanged.AddListener([this] { OnGameStateChanged(); });
}

void GameManager::OnDisable() {
  GameStateChanged.RemoveListener(changedListener_);
  changedListener_ = 0;
}

void GameManager::Start() {
  engine::SettingsStore& store = engine::Settings();
  SetDefault(store, progress::kRateUs, 0);
  for (const MiniGame& game : kMiniGames) SetDefault(store, game.unlockKey, game.firstRun);
  SetDefault(store, progress::kIsMakeUpDone, 0);
  store.Save();
}

void GameManager::OnGameStateChanged() {
  if (auto menus = MenuManager::Instance(); menus && !menus->navigationStack.empty())
    Stack_Peek = menus->NavigationStackPeek();
}

}  // namespace game

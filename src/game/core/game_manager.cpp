#include "game/core/game_manager.h"

#include <utility>

#include "engine/platform/settings_store.h"
#include "game/core/menu_manager.h"

namespace game {
namespace {
// Progress keys the game manager gives a value on first run, in the order it writes them.
constexpr std::pair<const char*, int> kProgressDefaults[] = {
    {"RateUs", 0},       {"makeUp", 1},      {"dressUp", 0},      {"photoShot", 0},
    {"shopingStore", 0}, {"cashCounter", 0}, {"isMakeUpDone", 0},
};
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
  for (const auto& [key, value] : kProgressDefaults)
    if (!store.HasKey(key)) store.SetInt(key, value);
  store.Save();
}

void GameManager::OnGameStateChanged() {
  if (auto menus = MenuManager::Instance(); menus && !menus->navigationStack.empty())
    Stack_Peek = menus->NavigationStackPeek();
}

}  // namespace game

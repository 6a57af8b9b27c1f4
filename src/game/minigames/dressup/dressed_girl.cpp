#include "game/minigames/dressup/dressed_girl.h"

#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/instantiate.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"
#include "game/minigames/dressup/dress_up_scene.h"

namespace game {

namespace {

// The dress-up screen as registered: its lists say what a stored look may name.
DressUpScene* RegisteredDressUp(std::string& problem) {
  auto menus = MenuManager::Instance();
  auto* screen = menus ? dynamic_cast<DressUpScene*>(menus->RegisteredMenu(GameState::DressUpScene)) : nullptr;
  if (!screen) problem = "no dress-up screen is registered to dress her";
  return screen;
}

}  // namespace

bool RestoreDressedGirl() {
  auto manager = GameManager::Instance();
  if (manager->DressUpCharacter) return true;
  std::string problem;
  if (!DressedGirlReady(problem)) {
    engine::Log::Warning("The dressed girl cannot be rebuilt: " + problem);
    return false;
  }
  // A copy of the registered screen, never shown: it dresses its girl as the player did and hands
  // her over the way its finishing buttons do, so she has the very same parts, names and orders.
  DressUpScene* screen = RegisteredDressUp(problem);
  engine::GameObject* copy = engine::Instantiate(screen->gameObject());
  auto* dressUp = copy ? copy->GetComponent<DressUpScene>() : nullptr;
  if (!dressUp) {
    engine::Log::Warning("The dressed girl cannot be rebuilt: the dress-up screen could not be copied");
    return false;
  }
  struct DropCopy {
    engine::GameObject* copy;
    ~DropCopy() { copy->world().Destroy(copy); }
  } drop{copy};
  dressUp->ApplyLook(*StoredLook::Read(engine::Settings(), problem));
  dressUp->HandOverGirl();
  engine::Log::Info("The dressed girl was rebuilt from the stored look");
  return manager->DressUpCharacter.get() != nullptr;
}

}  // namespace game

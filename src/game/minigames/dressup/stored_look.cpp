/*
 * Keeps the girl's look as plain integers in the settings store and turns them back into a dressed
 * girl. Store and Read share one ordered list of keys. DressedGirlReady tells whether a girl
 * exists or the stored look fits the registered screen, and RestoreDressedGirl then lets a
 * temporary copy of that screen apply the look and hand her over.
 */
#include "game/minigames/dressup/stored_look.h"

#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/instantiate.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"
#include "game/minigames/dressup/dress_up_scene.h"

namespace game {

// The order is the layout: girl, make-up flag, make-up picks from keys[2], dress-up picks from
// keys[2 + kMakeUp]. Store and Read both count on it, so a new key belongs inside its own group.
const std::array<const char*, 2 + StoredLook::kMakeUp + StoredLook::kDressUp>& StoredLook::Keys() {
  static const std::array<const char*, 2 + kMakeUp + kDressUp> keys = {
      "lookGirl",         "lookMakeUpDone",  "lookEye",        "lookCheekShades", "lookEyeShades", "lookLipstick",
      "lookHair",         "lookNecklace",    "lookGift",       "lookEaring",      "lookLashes",    "lookDressUpHair",
      "lookDressUpDress", "lookDressUpShoe", "lookDressUpBag", "lookDressUpGift"};
  return keys;
}

void StoredLook::Store(engine::SettingsStore& store) const {
  const auto& keys = Keys();
  store.SetInt(keys[0], girl);
  store.SetInt(keys[1], makeUpDone);
  for (std::size_t i = 0; i < kMakeUp; ++i) store.SetInt(keys[2 + i], makeUp[i]);
  for (std::size_t i = 0; i < kDressUp; ++i) store.SetInt(keys[2 + kMakeUp + i], dressUp[i]);
}

std::optional<StoredLook> StoredLook::Read(const engine::SettingsStore& store, std::string& problem) {
  // All or nothing: one missing key refuses the whole look, so no field is filled from a key that
  // was never written.
  for (const char* key : Keys()) {
    if (!store.HasKey(key)) {
      problem = std::string("the stored look has no \"") + key + "\"";
      return std::nullopt;
    }
  }
  const auto& keys = Keys();
  StoredLook look;
  look.girl = store.GetInt(keys[0]);
  look.makeUpDone = store.GetInt(keys[1]);
  for (std::size_t i = 0; i < kMakeUp; ++i) look.makeUp[i] = store.GetInt(keys[2 + i]);
  for (std::size_t i = 0; i < kDressUp; ++i) look.dressUp[i] = store.GetInt(keys[2 + kMakeUp + i]);
  return look;
}

namespace {

// The dress-up screen as registered: its lists say what a stored look may name.
DressUpScene* RegisteredDressUp(std::string& problem) {
  auto menus = MenuManager::Instance();
  auto* screen = menus ? dynamic_cast<DressUpScene*>(menus->RegisteredMenu(GameState::DressUpScene)) : nullptr;
  if (!screen) problem = "no dress-up screen is registered to dress her";
  return screen;
}

}  // namespace

bool DressedGirlReady(std::string& problem) {
  if (GameManager::Instance()->DressUpCharacter) return true;
  const std::optional<StoredLook> look = StoredLook::Read(engine::Settings(), problem);
  if (!look) return false;
  const DressUpScene* screen = RegisteredDressUp(problem);
  // Read does not check the numbers themselves; that happens here, against the screen.
  return screen && screen->Fits(*look, problem);
}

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
  // The screen needs no null test: with no girl in the manager, DressedGirlReady is true only
  // after finding both the look and the screen. The look read again below is dereferenced on the
  // same ground.
  engine::GameObject* copy = engine::Instantiate(screen->gameObject());
  auto* dressUp = copy ? copy->GetComponent<DressUpScene>() : nullptr;
  if (!dressUp) {
    engine::Log::Warning("The dressed girl cannot be rebuilt: the dress-up screen could not be copied");
    return false;
  }
  // Destroys the copy however the function is left from here on, even if ApplyLook throws.
  struct DropCopy {
    engine::GameObject* copy;
    ~DropCopy() { copy->world().Destroy(copy); }
  } drop{copy};
  dressUp->ApplyLook(*StoredLook::Read(engine::Settings(), problem));
  dressUp->HandOverGirl();
  engine::Log::Info("The dressed girl was rebuilt from the stored look");
  // The answer is what the manager now holds, not merely that the calls returned.
  return manager->DressUpCharacter.get() != nullptr;
}

}  // namespace game

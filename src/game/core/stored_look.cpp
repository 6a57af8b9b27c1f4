/*
 * Keeps a dressed girl's choices as sixteen integers and decides whether there is a girl to show.
 * One key table serves writing and reading: girl, make-up flag, nine make-up choices from index 2,
 * five dress-up choices from index 11. The readiness check takes a live girl first, then needs a
 * complete stored look that the dress-up screen accepts.
 */
#include "game/core/stored_look.h"

#include "engine/platform/settings_store.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"

namespace game {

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
  // Every key is looked for before a value is read, so a look stored in part is refused whole.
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
const LookDresser* RegisteredDresser(std::string& problem) {
  auto menus = MenuManager::Instance();
  // The cast goes through the interface, so this code needs nothing of the dress-up screen's
  // class. A missing menu manager and a menu of another type both end as null.
  auto* screen = menus ? dynamic_cast<const LookDresser*>(menus->RegisteredMenu(GameState::DressUpScene)) : nullptr;
  if (!screen) problem = "no dress-up screen is registered to dress her";
  return screen;
}

}  // namespace

bool DressedGirlReady(std::string& problem) {
  if (GameManager::Instance()->DressUpCharacter) return true;
  const std::optional<StoredLook> look = StoredLook::Read(engine::Settings(), problem);
  if (!look) return false;
  const LookDresser* screen = RegisteredDresser(problem);
  return screen && screen->Fits(*look, problem);
}

}  // namespace game

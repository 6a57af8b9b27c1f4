#include "game/screens/startup/game_settings.h"

#include "engine/meta/assets.h"

namespace game {

engine::AppSettings GameSettings() {
  // Read when asked: the few callers (consent, privacy page, rating) run once in a while.
  return engine::LoadAppSettings(engine::Assets::Root() / "settings.json", engine::UserSettingsFile());
}

}  // namespace game

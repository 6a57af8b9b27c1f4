#pragma once
// The addresses and identifiers the game is configured with: the shipped settings file in the
// assets folder, overridden key by key by the player's own file in the data folder.
#include "engine/device/app_settings.h"

namespace game {

engine::AppSettings GameSettings();

}  // namespace game

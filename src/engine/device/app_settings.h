#pragma once
// The few addresses and identifiers the game is configured with, kept in a settings file so
// they can change without a rebuild.
#include <filesystem>
#include <string>

namespace engine {

struct AppSettings {
  std::string privacyPolicyUrl;
  std::string testDeviceId;
  std::string storeRatingUrl;

  bool operator==(const AppSettings&) const = default;
};

// Reads the shipped defaults, then lets the player's file override single keys. An absent
// player file is normal; a bad file, or a key of the wrong type, gives an error line and the
// defaults for what it would have set.
AppSettings LoadAppSettings(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile);

// "settings.json" in the data folder.
std::filesystem::path UserSettingsFile();

}  // namespace engine

/*
 * Builds the settings by applying two JSON files in turn to the same object, the shipped defaults
 * and then the player's file. A table ties each JSON key to its field and serves both for reading
 * values and for spotting unknown keys. Problems are logged and skipped rather than returned, so
 * the caller gets a settings object even when neither file can be used.
 */
#include "engine/device/app_settings.h"

#include <nlohmann/json.hpp>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/regular_file.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A few addresses: anything near this size is not a settings file.
constexpr std::uint64_t kMaxSettingsFileBytes = 1024 * 1024;

// Pairs a JSON key with a pointer to the member it fills, so a new string setting needs a field
// and one more row in the table.
struct Key {
  const char* name;
  std::string AppSettings::*field;
};
constexpr Key kKeys[] = {
    {"privacyPolicyUrl", &AppSettings::privacyPolicyUrl},
    {"testDeviceId", &AppSettings::testDeviceId},
    {"storeRatingUrl", &AppSettings::storeRatingUrl},
};

// Applies the file's keys over `settings`. `required` files log when absent.
void Apply(const std::filesystem::path& file, bool required, AppSettings* settings) {
  const FileRead read = ReadRegularFile(file, kMaxSettingsFileBytes);
  if (read.status == FileReadStatus::Absent) {
    if (required) Log::Error("settings file " + file.string() + " is missing; using no settings from it");
    return;
  }
  if (!read.ok()) {
    Log::Error("cannot read settings file " + file.string() + " (" + read.error + "); ignoring it");
    return;
  }
  Json doc = Json::parse(read.bytes, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, bad JSON comes back as a discarded value. Valid JSON such as an array is
  // refused here too, since the lookups below need an object.
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("settings file " + file.string() + " is not a JSON object; ignoring it");
    return;
  }
  for (const Key& key : kKeys) {
    auto it = doc.find(key.name);
    if (it == doc.end()) continue;
    if (!it->is_string()) {
      Log::Error("settings file " + file.string() + ": \"" + key.name + "\" must be a string; ignoring it");
      continue;
    }
    // Only keys present in the file are written, so a player file with just storeRatingUrl leaves
    // the other two at their defaults. An empty string counts as a value and replaces the default.
    settings->*key.field = it->get<std::string>();
  }
  for (const auto& [name, value] : doc.items()) {
    bool known = false;
    for (const Key& key : kKeys) known = known || name == key.name;
    // An unknown key, such as a misspelt one, only warns; the known keys of the same file have
    // already been applied.
    if (!known) Log::Warning("settings file " + file.string() + ": unknown key \"" + name + "\"");
  }
}

}  // namespace

AppSettings LoadAppSettings(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile) {
  AppSettings settings;
  // The defaults must come first, as the later file overwrites the earlier one.
  Apply(defaultsFile, /*required=*/true, &settings);
  if (!userFile.empty()) Apply(userFile, /*required=*/false, &settings);
  return settings;
}

std::filesystem::path UserSettingsFile() { return DataFolder() / "settings.json"; }

}  // namespace engine

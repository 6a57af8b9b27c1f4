// The player's settings file ("prefs.json") as the settings store loads it: any bytes. Whatever
// the file holds, loading never crashes; what the store kept is saved and read back unchanged.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "fuzz_support.h"

namespace {

// Keys that are not valid UTF-8 are saved with replacement characters, so only stores whose
// keys are all valid read back exactly.
bool KeysAreUtf8(const engine::SettingsStore& store) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : store.Entries()) doc[key] = value;
  try {
    (void)doc.dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fuzz::ScratchFolder() / "prefs.json";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    engine::SettingsStore store(file, [&](const std::filesystem::path&, std::uint64_t) {
      return engine::FileRead{engine::FileReadStatus::Ok, bytes, {}};
    });
    const auto entries = store.Entries();
    for (const auto& [key, value] : entries) {
      if (!store.HasKey(key) || store.GetInt(key, ~value) != value) abort();
    }
    if (!store.Save()) abort();  // an empty scratch folder always takes the file
    const bool exact = KeysAreUtf8(store);
    engine::SettingsStore again(file);
    if (exact && again.Entries() != entries) abort();
    if (!exact && again.Entries().size() > entries.size()) abort();
  }
  fuzz::ClearScratchFolder();
  return 0;
}

#pragma once
// The game's persistent integer settings: progress flags and answers that must outlive the run.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Values live in memory and reach the disk only on Save, as one small JSON object
// {"key": int, ...}. Not thread-safe: the game uses it from its main thread.
class SettingsStore {
 public:
  // Loads the file. An absent file gives an empty store; a damaged one is moved aside next to
  // the original (never deleted) with an error line, and the store starts empty.
  explicit SettingsStore(std::filesystem::path file);

  bool HasKey(std::string_view key) const;
  // Absent keys read as `fallback`.
  int GetInt(std::string_view key, int fallback = 0) const;
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);

  // Writes every value atomically and durably, creating the folder if needed. On failure logs
  // an error line, keeps the values in memory and returns false.
  bool Save();

  // Sorted by key.
  std::vector<std::pair<std::string, int>> Entries() const;
  const std::filesystem::path& path() const { return file_; }

 private:
  void Load();
  bool MoveDamagedAside(std::filesystem::path* aside, std::string* error) const;

  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
  // A damaged file that could not be moved aside must not be overwritten by the next save.
  bool damagedInPlace_ = false;
};

// The store the game uses. Without one installed, a store on "prefs.json" in the data folder,
// made on first use.
SettingsStore& Settings();
// Tests install their own; nullptr goes back to the data-folder store on next use. References
// to the previous store become invalid.
void SetSettingsStore(std::unique_ptr<SettingsStore> store);

}  // namespace engine

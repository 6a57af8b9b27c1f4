#pragma once
// The game's persistent integer settings: progress flags and answers that must outlive the run.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/regular_file.h"

namespace engine {

// Values live in memory and reach the disk only on Save, as one small JSON object
// {"key": int, ...}. Not thread-safe: the game uses it from its main thread.
class SettingsStore {
 public:
  // Settings files are small; anything larger is treated as damaged.
  static constexpr std::uint64_t kMaxFileBytes = 4 * 1024 * 1024;
  // How the file is read; tests put failures in here.
  using Reader = std::function<FileRead(const std::filesystem::path&, std::uint64_t maxBytes)>;

  // Loads the file. An absent file gives an empty store. A damaged one (not a JSON object, not
  // a regular file, too large) is moved aside next to the original (never deleted) with an
  // error line, and the store starts empty. In a JSON object, a key whose value is not a whole
  // number that fits 32 bits (text, a fraction, a number of any size beyond that range) is
  // dropped with a warning naming it and the rest is kept; 1.0 is whole and kept. A key that
  // appears more than once keeps its last value, with a warning. Either way the next save keeps
  // the original next to the new file. A file that is there but cannot be read is left alone: the store
  // starts empty and never saves over it.
  // ReadOnly changes nothing on disk: a damaged file stays where it is, temporary files of
  // killed saves stay too, and Save refuses.
  enum class Access { ReadWrite, ReadOnly };
  explicit SettingsStore(std::filesystem::path file, Reader reader = ReadRegularFile,
                         Access access = Access::ReadWrite);

  bool HasKey(std::string_view key) const;
  // Absent keys read as `fallback`.
  int GetInt(std::string_view key, int fallback = 0) const;
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);

  // Writes every value atomically and durably, as one compact line, creating the folder if
  // needed: at every moment the file holds either the last save or this one. On failure keeps
  // the values in memory and returns false; the first of a run of failures is logged as an
  // error, and the first save that works after them says so. A file larger than the load limit
  // is never written. Over a file that could not be read it returns false at once (the load
  // already said so). A damaged original is first kept next to it under a second name.
  bool Save();

  // At the end of the game: says once more, with an error line, when the saves still failed
  // (the first failure said so already).
  void ReportFailedSavesAtQuit();

  // Sorted by key.
  std::vector<std::pair<std::string, int>> Entries() const;
  const std::filesystem::path& path() const { return file_; }

 private:
  void Load(const Reader& reader);
  bool MoveDamagedAside(std::filesystem::path* aside, std::string* error) const;
  bool KeepDamagedAside(std::filesystem::path* aside, std::string* error) const;
  bool Failed(const std::string& message);

  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
  // A damaged file that could not be moved aside, or a file that lost keys on loading, is moved
  // aside by the next save before the new file replaces it.
  bool setAsideBeforeSave_ = false;
  // The file there could not be read: it may hold the player's progress, so it is never replaced.
  bool unreadable_ = false;
  bool readOnly_ = false;
  int failedSaves_ = 0;  // in a row, since the last save that worked
};

// The store the game uses. Without one installed, a store on "prefs.json" in the data folder,
// made on first use.
SettingsStore& Settings();
// Tests install their own; nullptr goes back to the data-folder store on next use. References
// to the previous store become invalid.
void SetSettingsStore(std::unique_ptr<SettingsStore> store);
// SettingsStore::ReportFailedSavesAtQuit on the store in use, if there is one.
void ReportFailedSettingsSavesAtQuit();

}  // namespace engine

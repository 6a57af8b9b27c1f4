#include "engine/platform/settings_store.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/service_slot.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string ErrnoText(int err) { return std::system_category().message(err); }

// Returns an empty string if the document is a JSON object, else what is wrong with it. Keys
// whose values are not 32-bit integers are left out and named in `dropped`.
std::string Parse(const std::string& text, std::map<std::string, int, std::less<>>* out,
                  std::vector<std::string>* dropped) {
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object()) return "not a JSON object";
  for (const auto& [key, value] : doc.items()) {
    bool fits = false;
    if (value.is_number_unsigned()) {
      fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    } else if (value.is_number_integer()) {
      const auto v = value.get<std::int64_t>();
      fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    if (!fits) {
      dropped->push_back(key);
      continue;
    }
    (*out)[key] = static_cast<int>(value.get<std::int64_t>());
  }
  return {};
}

// Keys as they appear in messages: quoted, control characters escaped, long ones shortened.
std::string Quoted(std::string_view key) {
  constexpr std::size_t kLongest = 60;
  std::string out("\"");
  for (std::size_t i = 0; i < key.size() && i < kLongest; ++i) {
    const unsigned char c = static_cast<unsigned char>(key[i]);
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (key.size() > kLongest) out += "...";
  out += '"';
  return out;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// Renames without ever replacing an existing file. Returns 0 or an errno value.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __EMSCRIPTEN__
  // The browser's file system has no hard links, and nothing but this game writes in it, on
  // this one thread: a name not taken now is not taken by the rename.
  if (access(to.c_str(), F_OK) == 0) return EEXIST;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#else
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without the flag: a hard link also refuses to replace.
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  if (unlink(from.c_str()) != 0) return errno;
  return 0;
#endif
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Reader reader) : file_(std::move(file)) {
  Load(reader ? reader : Reader(ReadRegularFile));
}

void SettingsStore::Load(const Reader& reader) {
  RemoveStaleTempFiles(file_);
  FileRead read = reader(file_, kMaxFileBytes);
  std::string problem;
  switch (read.status) {
    case FileReadStatus::Absent:
      return;
    case FileReadStatus::Unreadable:
      unreadable_ = true;
      Log::Error("cannot read settings file " + file_.string() + " (" + read.error +
                 "); playing on with defaults and not saving over it in this run");
      return;
    case FileReadStatus::NotRegular:
    case FileReadStatus::TooLarge:
      problem = read.error;
      break;
    case FileReadStatus::Ok: {
      std::map<std::string, int, std::less<>> loaded;
      std::vector<std::string> dropped;
      problem = Parse(read.bytes, &loaded, &dropped);
      if (!problem.empty()) break;
      values_ = std::move(loaded);
      for (const std::string& key : dropped) {
        Log::Warning("settings file " + file_.string() + ": the value of " + Quoted(key) +
                     " is not a 32-bit integer; leaving the key out");
      }
      // The next save would lose those keys for good: the original goes aside first.
      setAsideBeforeSave_ = !dropped.empty();
      return;
    }
  }
  std::filesystem::path aside;
  std::string error;
  if (MoveDamagedAside(&aside, &error)) {
    Log::Error("settings file " + file_.string() + " is damaged (" + problem + "); moved it to " + aside.string() +
               " and starting from defaults");
  } else {
    setAsideBeforeSave_ = true;
    Log::Error("settings file " + file_.string() + " is damaged (" + problem + ") and cannot be moved to " +
               aside.string() + " (" + error + "); starting from defaults and not saving over it");
  }
}

bool SettingsStore::MoveDamagedAside(std::filesystem::path* aside, std::string* error) const {
  const std::string base = file_.string() + ".damaged-" + Timestamp();
  for (int n = 1; n <= 1000; ++n) {
    *aside = n == 1 ? base : base + "-" + std::to_string(n);
    const int err = RenameNoReplace(file_, *aside);
    if (err == 0) return true;
    if (err != EEXIST) {
      *error = ErrnoText(err);
      return false;
    }
  }
  *error = "too many earlier damaged files";
  return false;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

bool SettingsStore::Save() {
  if (unreadable_) return false;
  if (setAsideBeforeSave_) {
    std::filesystem::path aside;
    std::string error;
    std::error_code ec;
    const bool gone = !std::filesystem::exists(std::filesystem::symlink_status(file_, ec));
    if (!gone && !MoveDamagedAside(&aside, &error)) {
      Log::Error("cannot save settings to " + file_.string() + ": the earlier file there cannot be moved to " +
                 aside.string() + " (" + error + ")");
      return false;
    }
    if (!gone) Log::Info("settings: moved the earlier file " + file_.string() + " to " + aside.string());
    setAsideBeforeSave_ = false;
  }
  Json doc = Json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  // Keys that are not valid UTF-8 are written with replacement characters rather than failing
  // the whole save.
  const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  std::string error;
  const std::filesystem::path folder = file_.parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Error("cannot save settings to " + file_.string() + ": cannot create its folder: " + ec.message());
    return false;
  }
  if (!WriteFileAtomically(file_, text, &error)) {
    Log::Error("cannot save settings to " + file_.string() + ": " + error);
    return false;
  }
  return true;
}

std::vector<std::pair<std::string, int>> SettingsStore::Entries() const { return {values_.begin(), values_.end()}; }

namespace {
constinit ServiceSlot<SettingsStore> storeSlot([] {
  return std::make_unique<SettingsStore>(DataFolder() / "prefs.json");
});
}  // namespace

SettingsStore& Settings() { return storeSlot.Get(); }
void SetSettingsStore(std::unique_ptr<SettingsStore> store) { storeSlot.Set(std::move(store)); }

}  // namespace engine

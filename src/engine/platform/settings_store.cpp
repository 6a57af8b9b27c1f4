#include "engine/platform/settings_store.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/service_slot.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string ErrnoText(int err) { return std::system_category().message(err); }

// The exact value of a JSON number token as a 32-bit integer, if it is a whole number in range.
// Decided from the digits themselves, so 1.0 and 2e3 are whole, 1.5 and 1e-400 are not, and 1e400
// is merely out of range rather than beyond what a double holds.
std::optional<int> WholeNumber(std::string_view token) {
  bool negative = false;
  if (!token.empty() && token.front() == '-') {
    negative = true;
    token.remove_prefix(1);
  }
  std::string digits;
  std::size_t at = 0;
  while (at < token.size() && token[at] >= '0' && token[at] <= '9') digits += token[at++];
  long long scale = 0;
  if (at < token.size() && token[at] == '.') {
    for (++at; at < token.size() && token[at] >= '0' && token[at] <= '9'; ++at) {
      digits += token[at];
      --scale;
    }
  }
  if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) negativeExponent = token[at++] == '-';
    long long exponent = 0;
    for (; at < token.size(); ++at) exponent = std::min(exponent * 10 + (token[at] - '0'), 1'000'000'000LL);
    scale += negativeExponent ? -exponent : exponent;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  digits.erase(0, first);
  while (digits.back() == '0') {
    digits.pop_back();
    ++scale;
  }
  if (scale < 0 || static_cast<long long>(digits.size()) + scale > 10) return std::nullopt;
  long long value = std::stoll(digits);
  for (long long i = 0; i < scale; ++i) value *= 10;
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// Whether `token` is one whole JSON number, as the grammar has it.
bool IsJsonNumber(std::string_view t) {
  std::size_t at = 0;
  auto digits = [&] {
    const std::size_t from = at;
    while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
    return at > from;
  };
  if (at < t.size() && t[at] == '-') ++at;
  if (at < t.size() && t[at] == '0') {
    ++at;
  } else if (!digits()) {
    return false;
  }
  if (at < t.size() && t[at] == '.') {
    ++at;
    if (!digits()) return false;
  }
  if (at < t.size() && (t[at] == 'e' || t[at] == 'E')) {
    ++at;
    if (at < t.size() && (t[at] == '+' || t[at] == '-')) ++at;
    if (!digits()) return false;
  }
  return at == t.size();
}

// The text with every number written as a plain integer when it is a whole 32-bit one, and as
// null otherwise; strings and everything else stay as they are. A number no double can hold
// (1e400) would otherwise make the whole file unreadable to the JSON reader, where it should cost
// only its key.
std::string PlainNumbers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"') {
      const std::size_t from = at++;
      while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
      at = std::min(at + 1, text.size());
      out.append(text, from, at - from);
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t end = text.find_first_not_of("0123456789+-.eE", at);
      const std::string_view token = std::string_view(text).substr(at, end == std::string::npos ? end : end - at);
      if (IsJsonNumber(token)) {
        const std::optional<int> whole = WholeNumber(token);
        out += whole ? std::to_string(*whole) : "null";
      } else {
        out += token;
      }
      at += token.size();
    } else {
      out += c;
      ++at;
    }
  }
  return out;
}

// Returns an empty string if the document is a JSON object, else what is wrong with it. Keys
// whose values are not 32-bit integers are left out and named in `dropped`; keys that appear
// more than once keep their last value and are named in `repeated`.
std::string Parse(const std::string& text, std::map<std::string, int, std::less<>>* out,
                  std::vector<std::string>* dropped, std::vector<std::string>* repeated) {
  std::set<std::string, std::less<>> seen, named;
  const Json::parser_callback_t noteKeys = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::key && depth == 1 && parsed.is_string()) {
      const std::string& key = parsed.get_ref<const std::string&>();
      if (!seen.insert(key).second && named.insert(key).second) repeated->push_back(key);
    }
    return true;
  };
  Json doc = Json::parse(PlainNumbers(text), noteKeys, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object()) return "not a JSON object";
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_number_integer()) {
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

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Reader reader, Access access)
    : file_(std::move(file)), readOnly_(access == Access::ReadOnly) {
  Load(reader ? reader : Reader(ReadRegularFile));
}

void SettingsStore::Load(const Reader& reader) {
  if (!readOnly_) RemoveStaleTempFiles(file_);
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
      std::vector<std::string> dropped, repeated;
      problem = Parse(read.bytes, &loaded, &dropped, &repeated);
      if (!problem.empty()) break;
      values_ = std::move(loaded);
      for (const std::string& key : dropped) {
        Log::Warning("settings file " + file_.string() + ": the value of " + Quoted(key) +
                     " is not a 32-bit integer; leaving the key out");
      }
      for (const std::string& key : repeated) {
        Log::Warning("settings file " + file_.string() + ": the key " + Quoted(key) +
                     " appears more than once; keeping its last value");
      }
      // The next save would lose those keys or values for good: the original is kept aside first.
      setAsideBeforeSave_ = !dropped.empty() || !repeated.empty();
      return;
    }
  }
  if (readOnly_) {
    Log::Error("settings file " + file_.string() + " is damaged (" + problem + "); left as it is, reading no settings");
    return;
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
  if (readOnly_) {
    Log::Error("cannot save settings to " + file_.string() + ": opened only to read");
    return false;
  }
  Json doc = Json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  // Compact, one line: the file stays small. Keys that are not valid UTF-8 are written with
  // replacement characters rather than failing the whole save.
  const std::string text = doc.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  if (text.size() > kMaxFileBytes) {
    // The next start would refuse such a file and lose everything in it.
    return Failed("cannot save settings to " + file_.string() + ": " + std::to_string(values_.size()) + " keys take " +
                  std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
                  " a settings file may hold; keeping the earlier file");
  }
  const std::filesystem::path folder = file_.parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) return Failed("cannot save settings to " + file_.string() + ": cannot create its folder: " + ec.message());
  if (setAsideBeforeSave_) {
    std::filesystem::path aside;
    std::string error;
    const bool gone = !std::filesystem::exists(std::filesystem::symlink_status(file_, ec));
    if (!gone && !KeepDamagedAside(&aside, &error)) {
      return Failed("cannot save settings to " + file_.string() + ": the earlier file there cannot be kept as " +
                    aside.string() + " (" + error + ")");
    }
    if (!gone) Log::Info("settings: kept the earlier file " + file_.string() + " as " + aside.string());
    setAsideBeforeSave_ = false;
  }
  std::string error;
  if (!WriteFileAtomically(file_, text, &error))
    return Failed("cannot save settings to " + file_.string() + ": " + error);
  if (failedSaves_ > 0) {
    Log::Info("settings: saved to " + file_.string() + " again, after " + std::to_string(failedSaves_) +
              (failedSaves_ == 1 ? " failed save" : " failed saves"));
    failedSaves_ = 0;
  }
  return true;
}

bool SettingsStore::Failed(const std::string& message) {
  // A folder that refuses every save would say so at every step of the game: the first failure
  // is an error, the ones after it only count until a save works again or the game ends.
  if (failedSaves_++ == 0) Log::Error(message);
  return false;
}

void SettingsStore::ReportFailedSavesAtQuit() {
  if (failedSaves_ == 0) return;
  Log::Error(
      "settings: " +
      (failedSaves_ == 1 ? std::string("the last save") : "the last " + std::to_string(failedSaves_) + " saves") +
      " to " + file_.string() + " failed; what changed since the last good save is lost");
}

bool SettingsStore::KeepDamagedAside(std::filesystem::path* aside, std::string* error) const {
  const std::string base = file_.string() + ".damaged-" + Timestamp();
  std::error_code ec;
  const bool regular = std::filesystem::is_regular_file(std::filesystem::symlink_status(file_, ec));
  // Not a file worth keeping under its name (a folder, say): move it out of the way as at load.
  if (!regular) return MoveDamagedAside(aside, error);
  for (int n = 1; n <= 1000; ++n) {
    *aside = n == 1 ? base : base + "-" + std::to_string(n);
    // A second name for the same file: prefs.json itself stays until the new file replaces it.
    if (link(file_.c_str(), aside->c_str()) == 0) return true;
    const int err = errno;
    if (err == EEXIST) continue;
    if (err != EPERM && err != EOPNOTSUPP && err != EXDEV && err != EMLINK) {
      *error = ErrnoText(err);
      return false;
    }
    // File systems without links: a copy of it, written as any other save.
    const std::optional<std::string> bytes = ReadWholeFile(file_);
    if (!bytes) {
      *error = "cannot read it to copy it";
      return false;
    }
    if (std::filesystem::exists(std::filesystem::symlink_status(*aside, ec))) continue;
    return WriteFileAtomically(*aside, *bytes, error);
  }
  *error = "too many earlier damaged files";
  return false;
}

std::vector<std::pair<std::string, int>> SettingsStore::Entries() const { return {values_.begin(), values_.end()}; }

namespace {
constinit ServiceSlot<SettingsStore> storeSlot([] {
  return std::make_unique<SettingsStore>(DataFolder() / "prefs.json");
});
}  // namespace

SettingsStore& Settings() { return storeSlot.Get(); }
void ReportFailedSettingsSavesAtQuit() {
  storeSlot.IfPresent([](SettingsStore& store) { store.ReportFailedSavesAtQuit(); });
}
void SetSettingsStore(std::unique_ptr<SettingsStore> store) { storeSlot.Set(std::move(store)); }

}  // namespace engine

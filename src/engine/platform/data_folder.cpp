/*
 * Works out where per-user files go by trying sources in turn and taking the first that gives a
 * non-empty path. The lookup is repeated on every call, so a changed override or environment
 * variable takes effect at the next one. Only the overrides are stored, in one shared object
 * behind a mutex. Asking for a folder never creates it; the Ensure functions resolve the path
 * first and then create what is missing.
 */
#include "engine/platform/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/platform/log.h"

namespace engine {
namespace {

// An empty path means no override; the mutex guards all three.
struct Overrides {
  std::mutex mutex;
  std::filesystem::path data;
  std::filesystem::path pictures;
  std::filesystem::path cache;
};
Overrides& overrides() {
  static Overrides o;
  return o;
}

// Empty variables count as unset; relative ones too where the XDG rules say they must be ignored.
std::filesystem::path FromEnv(const char* name, bool mustBeAbsolute) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  std::filesystem::path p(value);
  if (mustBeAbsolute && !p.is_absolute()) return {};
  return p;
}

std::filesystem::path HomeFolder() {
  if (auto home = FromEnv("HOME", false); !home.empty()) return home;
  // Services and odd shells may run without HOME; the password database still knows.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit, hence the fallback size. The strings in `entry` point
  // into this buffer, so it must live until pw_dir has been copied into the returned path.
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry is not an error: the call returns 0 and leaves `found` null, so both
  // are checked.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir) {
    return found->pw_dir;
  }
  return std::filesystem::current_path();
}

// Returns a copy made under the lock, so a later SetOverride cannot change a path the caller
// already holds.
std::filesystem::path Override(std::filesystem::path Overrides::*which) {
  std::lock_guard lock(overrides().mutex);
  return overrides().*which;
}

void SetOverride(std::filesystem::path Overrides::*which, const std::filesystem::path& folder) {
  std::lock_guard lock(overrides().mutex);
  overrides().*which = folder;
}

}  // namespace

std::filesystem::path DataFolder() {
  if (auto p = Override(&Overrides::data); !p.empty()) return p;
  if (auto p = FromEnv("DAZZLE_DATA_DIR", false); !p.empty()) return p;
  // With XDG_DATA_HOME=/x this gives /x/dazzle-day; a relative value such as "x" is skipped and
  // the home folder decides.
  if (auto p = FromEnv("XDG_DATA_HOME", true); !p.empty()) return p / "dazzle-day";
  return HomeFolder() / ".local" / "share" / "dazzle-day";
}

void SetDataFolder(const std::filesystem::path& folder) { SetOverride(&Overrides::data, folder); }

bool EnsureDataFolder() { return EnsureFolder(DataFolder()); }

std::filesystem::path PicturesFolder() {
  if (auto p = Override(&Overrides::pictures); !p.empty()) return p;
  if (auto p = FromEnv("DAZZLE_PICTURES_DIR", false); !p.empty()) return p;
  if (auto p = FromEnv("XDG_PICTURES_DIR", true); !p.empty()) return p;
  return HomeFolder() / "Pictures";
}

void SetPicturesFolder(const std::filesystem::path& folder) { SetOverride(&Overrides::pictures, folder); }

std::filesystem::path CacheFolder() {
  if (auto p = Override(&Overrides::cache); !p.empty()) return p;
  if (auto p = FromEnv("DAZZLE_CACHE_DIR", false); !p.empty()) return p;
  if (auto p = FromEnv("XDG_CACHE_HOME", true); !p.empty()) return p / "dazzle-day";
  return HomeFolder() / ".cache" / "dazzle-day";
}

void SetCacheFolder(const std::filesystem::path& folder) { SetOverride(&Overrides::cache, folder); }

bool EnsurePicturesFolder() { return EnsureFolder(PicturesFolder()); }

bool EnsureFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::filesystem::create_directories(folder, ec);
  std::error_code checkError;
  // A separate error code keeps the creation error intact for the message below.
  if (ec || !std::filesystem::is_directory(folder, checkError)) {
    Log::Error("cannot create folder " + folder.string() + ": " +
               (ec ? ec.message() : std::string("a file is in the way")));
    return false;
  }
  return true;
}

}  // namespace engine

#pragma once
// Where the game keeps its own files and where it puts pictures for the player.
#include <filesystem>

namespace engine {

// The per-user data folder. In order: the folder given to SetDataFolder (the --data-dir
// option), $DAZZLE_DATA_DIR, $XDG_DATA_HOME/dazzle-day, ~/.local/share/dazzle-day.
// Not created by asking; see EnsureDataFolder.
std::filesystem::path DataFolder();
// An empty path removes the override.
void SetDataFolder(const std::filesystem::path& folder);
// Creates the data folder if needed; false with an error line if it cannot.
bool EnsureDataFolder();

// The player's picture folder. In order: SetPicturesFolder, $DAZZLE_PICTURES_DIR,
// $XDG_PICTURES_DIR, ~/Pictures.
std::filesystem::path PicturesFolder();
void SetPicturesFolder(const std::filesystem::path& folder);
bool EnsurePicturesFolder();

// The per-user cache folder, for files the game can always make again (pictures rasterised once
// and kept between runs). In order: SetCacheFolder, $DAZZLE_CACHE_DIR, $XDG_CACHE_HOME/dazzle-day,
// ~/.cache/dazzle-day. Not created by asking.
std::filesystem::path CacheFolder();
void SetCacheFolder(const std::filesystem::path& folder);

// Creates `folder` and its parents if needed; false with an error line naming it if it cannot.
bool EnsureFolder(const std::filesystem::path& folder);

}  // namespace engine

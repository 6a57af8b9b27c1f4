#pragma once
// Audio clips: a sound file under the asset folder's audio/ folder, named like "sfx/sparkle"
// (".wav" or ".ogg" is added when the name has none). The engine only needs the clip's length;
// a mixer finds the sound by the clip's full file path.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
  std::string name;   // asset name
  std::string file;   // full path of the sound file ("" for clips made in code)
  float length = 0;   // seconds
  int frequency = 0;  // samples per second
  int channels = 0;

  // A clip with no file, for code and tests.
  static std::shared_ptr<AudioClip> Make(std::string name, float lengthSeconds);
};

struct SoundFileInfo {
  float length = 0;
  int frequency = 0;
  int channels = 0;
};

// Sound files larger than this are refused, before anything reads them whole.
constexpr std::uint64_t kMaxSoundFileBytes = 256ull * 1024 * 1024;

// Reads the length and format from a WAV (RIFF) or Ogg Vorbis file's headers; false with a
// message when the file is missing, not a regular file of at most kMaxSoundFileBytes, or not
// one of these.
bool ReadSoundFileInfo(const std::filesystem::path& file, SoundFileInfo& info, std::string& error);

// The asset loader: Assets::Root()/audio/<name>(.wav|.ogg).
std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& root, std::string_view name, std::string& error);

}  // namespace engine

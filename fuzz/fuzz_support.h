#pragma once
// Shared by the fuzz targets: a scratch folder for what a target writes, made once and removed
// when the program ends. Saves flush to disk, so a memory file system (/dev/shm) is preferred
// where there is one: flushing there costs nothing and the fuzzer runs many more inputs.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/log.h"

namespace fuzz {

// The game's log stays quiet while fuzzing; DAZZLE_FUZZ_LOG=1 shows it (to see why an input fails).
inline void QuietLog() {
  if (!getenv("DAZZLE_FUZZ_LOG")) engine::Log::SetStderr(false);
}

inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base = std::filesystem::is_directory(memory, ec) && access(memory.c_str(), W_OK) == 0
                                           ? memory
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "dazzle-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchFolder(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

// Empties the scratch folder between inputs, so one input's files never meet the next one.
inline void ClearScratchFolder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace fuzz

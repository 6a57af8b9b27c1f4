#pragma once
// Reading whole files that the game did not write itself in this run: settings, scenes, scripts.
// Only regular files below a size limit are read, so a FIFO, a device or a link to /dev/zero in
// their place can neither block the game nor fill its memory.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

enum class FileReadStatus {
  Ok,
  Absent,      // nothing by that name
  NotRegular,  // a folder, FIFO, device or socket
  TooLarge,    // larger than the limit
  Unreadable,  // there, but it cannot be opened or read (no permission, an I/O error)
};

struct FileRead {
  FileReadStatus status = FileReadStatus::Absent;
  std::string bytes;  // the whole file when ok
  std::string error;  // what is wrong, for messages ("not a regular file", "Permission denied")
  bool ok() const { return status == FileReadStatus::Ok; }
};

// Opens without blocking, checks the opened file (not the name, which may change meanwhile) and
// reads at most `maxBytes`; a file that grows past the limit while it is read is too large.
FileRead ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes);

}  // namespace engine

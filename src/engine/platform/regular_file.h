#pragma once
// Reading whole files that the game did not write itself in this run: settings, scenes, scripts.
// Only regular files below a size limit are read, so a FIFO, a device or a link to /dev/zero in
// their place can neither block the game nor fill its memory.
#include <cstddef>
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

// The same checks for a file that is read in pieces (the head of a picture, the chunks of a
// sound). Move-only; closes the file when it goes.
class RegularFile {
 public:
  static RegularFile Open(const std::filesystem::path& path, std::uint64_t maxBytes);
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  bool ok() const { return status_ == FileReadStatus::Ok; }
  FileReadStatus status() const { return status_; }
  const std::string& error() const { return error_; }
  // The size when the file was opened.
  std::uint64_t size() const { return size_; }
  // Exactly `n` bytes from `at`; false past the end or on a read error.
  bool ReadAt(std::uint64_t at, void* out, std::size_t n) const;
  // Up to `n` bytes from `at`; how many were read (0 past the end or on an error).
  std::size_t ReadUpTo(std::uint64_t at, void* out, std::size_t n) const;

 private:
  friend FileRead ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes);
  RegularFile() = default;
  int fd_ = -1;
  FileReadStatus status_ = FileReadStatus::Absent;
  std::string error_;
  std::uint64_t size_ = 0;
};

}  // namespace engine

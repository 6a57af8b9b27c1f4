#include "engine/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

FileRead Failed(FileReadStatus status, std::string error) {
  FileRead r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

std::string ErrnoText(int err) { return std::system_category().message(err); }

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
  Descriptor file;
  do {
    file.fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (file.fd < 0 && errno == EINTR);
  if (file.fd < 0) {
    const int err = errno;
    if (err == ENOENT) return Failed(FileReadStatus::Absent, "no such file");
    if (err == ENOTDIR) return Failed(FileReadStatus::Absent, "a file is in place of a folder on its path");
    if (err == ENXIO || err == EISDIR) return Failed(FileReadStatus::NotRegular, "not a regular file");
    return Failed(FileReadStatus::Unreadable, ErrnoText(err));
  }
  struct stat info {};
  if (fstat(file.fd, &info) != 0) return Failed(FileReadStatus::Unreadable, ErrnoText(errno));
  if (!S_ISREG(info.st_mode)) return Failed(FileReadStatus::NotRegular, "not a regular file");
  const auto tooLarge = [&] {
    return Failed(FileReadStatus::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
  };
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return tooLarge();

  FileRead r;
  r.status = FileReadStatus::Ok;
  r.bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    ssize_t n = read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed(FileReadStatus::Unreadable, ErrnoText(errno));
    }
    if (n == 0) break;
    if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
    r.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return r;
}

}  // namespace engine

/*
 * Opens a file, checks the open descriptor and reads it either in pieces or whole. Open gives back
 * an object holding a descriptor and size, or a status and message with no descriptor.
 * ReadRegularFile goes through the same Open, then reads to the end while enforcing the limit
 * again, because the size seen at opening may no longer hold.
 */
#include "engine/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::string ErrnoText(int err) { return std::system_category().message(err); }

std::string TooLargeText(std::uint64_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

RegularFile RegularFile::Open(const std::filesystem::path& path, std::uint64_t maxBytes) {
  RegularFile file;
  // Callers build the message from errno before this runs, so the close here cannot change the
  // reported error.
  const auto fail = [&file](FileReadStatus status, std::string error) {
    if (file.fd_ >= 0) close(file.fd_);
    file.fd_ = -1;
    file.status_ = status;
    file.error_ = std::move(error);
    return std::move(file);
  };
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
  do {
    file.fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (file.fd_ < 0 && errno == EINTR);
  if (file.fd_ < 0) {
    const int err = errno;
    if (err == ENOENT) return fail(FileReadStatus::Absent, "no such file");
    if (err == ENOTDIR) return fail(FileReadStatus::Absent, "a file is in place of a folder on its path");
    // Opening a socket fails with ENXIO, so it is recognised here and not by the S_ISREG test
    // below.
    if (err == ENXIO || err == EISDIR) return fail(FileReadStatus::NotRegular, "not a regular file");
    return fail(FileReadStatus::Unreadable, ErrnoText(err));
  }
  struct stat info {};
  if (fstat(file.fd_, &info) != 0) return fail(FileReadStatus::Unreadable, ErrnoText(errno));
  if (!S_ISREG(info.st_mode)) return fail(FileReadStatus::NotRegular, "not a regular file");
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
    return fail(FileReadStatus::TooLarge, TooLargeText(maxBytes));
  file.status_ = FileReadStatus::Ok;
  file.size_ = static_cast<std::uint64_t>(info.st_size);
  return file;
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), status_(other.status_), error_(std::move(other.error_)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  // Without this test, assigning an object to itself would close its own descriptor.
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    status_ = other.status_;
    error_ = std::move(other.error_);
    size_ = other.size_;
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) close(fd_);
}

std::size_t RegularFile::ReadUpTo(std::uint64_t at, void* out, std::size_t n) const {
  if (fd_ < 0) return 0;
  std::size_t done = 0;
  while (done < n) {
    // pread takes its own offset and leaves the file position alone, so calls may come in any
    // order. It may return fewer bytes than asked, hence the loop.
    const ssize_t got = pread(fd_, static_cast<char*>(out) + done, n - done, static_cast<off_t>(at + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      // An error discards the count, even though earlier rounds may already have filled part of
      // `out`.
      return 0;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// With a 100-byte file, asking for 20 bytes at 90 reads 10 and gives false, with those 10 already
// in `out`.
bool RegularFile::ReadAt(std::uint64_t at, void* out, std::size_t n) const { return ReadUpTo(at, out, n) == n; }

FileRead ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  FileRead r;
  const RegularFile file = RegularFile::Open(path, maxBytes);
  r.status = file.status();
  r.error = file.error();
  if (!file.ok()) return r;
  r.bytes.reserve(static_cast<std::size_t>(file.size()));
  char buffer[16384];
  for (;;) {
    const ssize_t n = read(file.fd_, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.status = FileReadStatus::Unreadable;
      r.error = ErrnoText(errno);
      r.bytes.clear();
      return r;
    }
    if (n == 0) break;
    // Tested before appending, so `bytes` never exceeds the limit: with a limit of 20000, a block
    // of 16384 fits, but 4000 more would make 20384 and the read ends as TooLarge with nothing
    // kept.
    if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      r.status = FileReadStatus::TooLarge;
      r.error = TooLargeText(maxBytes);
      r.bytes.clear();
      return r;
    }
    r.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return r;
}

}  // namespace engine

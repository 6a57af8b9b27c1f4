#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

std::string ErrnoText(int err) { return std::system_category().message(err); }

FileWriteCalls& calls() {
  static FileWriteCalls current = RealFileWriteCalls();
  return current;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Temporary files are hidden and named after their target so a later sweep can find them.
std::string TempPrefix(const std::filesystem::path& path) {
  std::string prefix(".");
  prefix.append(path.filename().string()).append(".tmp-");
  return prefix;
}

int CreateTempFile(const std::filesystem::path& path, std::filesystem::path* tempPath, int* err) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = FolderOf(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::string name = TempPrefix(path) + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
                       std::to_string(now.tv_nsec);
    *tempPath = folder / name;
    int fd = open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      // Held while the file is written and until it has its name: a sweep at another start
      // never takes a temporary file whose writer is alive, wherever that writer runs.
      flock(fd, LOCK_SH);
      return fd;
    }
    if (errno == EINTR) continue;
    if (errno != EEXIST) {
      *err = errno;
      return -1;
    }
  }
  *err = EEXIST;
  return -1;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, int* err) {
  while (size > 0) {
    ssize_t n = calls().write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    if (n == 0) {
      *err = EIO;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileWriteCalls RealFileWriteCalls() { return {::write, ::fsync, ::rename}; }

FileWriteCalls SetFileWriteCallsForTesting(const FileWriteCalls& replacement) {
  const FileWriteCalls previous = calls();
  calls() = replacement;
  return previous;
}

namespace {

// The temporary file, written and flushed, open only for its writer's lock.
struct WrittenTemp {
  std::filesystem::path path;
  int lock = -1;
  ~WrittenTemp() {
    if (lock >= 0) close(lock);
  }
  void Discard() {
    if (!path.empty()) unlink(path.c_str());
    path.clear();
  }
};

// Writes the bytes to a new temporary file next to `target` and flushes it.
bool WriteTemp(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, WrittenTemp* temp,
               std::string* error) {
  if (target.empty() || !target.has_filename()) {
    SetError(error, "no file name in '" + target.string() + "'");
    return false;
  }
  int err = 0;
  int fd = CreateTempFile(target, &temp->path, &err);
  if (fd < 0) {
    temp->path.clear();
    SetError(error, "cannot create a file in " + FolderOf(target).string() + ": " + ErrnoText(err));
    return false;
  }
  // A second description of the file keeps the lock once the written one is closed.
  temp->lock = open(temp->path.c_str(), O_RDONLY | O_CLOEXEC);
  if (temp->lock >= 0) flock(temp->lock, LOCK_SH);
  auto fail = [&](const std::string& what, int code) {
    if (fd >= 0) close(fd);
    SetError(error, what + " " + temp->path.string() + ": " + ErrnoText(code));
    temp->Discard();
    return false;
  };
  if (!WriteAll(fd, bytes.data(), bytes.size(), &err)) return fail("cannot write", err);
  if (calls().fsync(fd) != 0) return fail("cannot flush", errno);
  int closed = close(fd);
  fd = -1;
  // A close error after a good fsync can still mean lost data on network file systems.
  if (closed != 0 && errno != EINTR) return fail("cannot close", errno);
  return true;
}

// The new name itself only lasts once the folder entry is on disk.
bool FlushFolder(const std::filesystem::path& path, std::string* error) {
  const std::filesystem::path folder = FolderOf(path);
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    SetError(error, "cannot open folder " + folder.string() + " to flush it: " + ErrnoText(errno));
    return false;
  }
  if (calls().fsync(dir) != 0) {
    int code = errno;
    close(dir);
    SetError(error, "cannot flush folder " + folder.string() + ": " + ErrnoText(code));
    return false;
  }
  close(dir);
  return true;
}

}  // namespace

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
  unlink(from.c_str());
  return 0;
#endif
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error) {
  WrittenTemp temp;
  if (!WriteTemp(path, bytes, &temp, error)) return false;
  if (calls().rename(temp.path.c_str(), path.c_str()) != 0) {
    int code = errno;
    temp.Discard();
    SetError(error, "cannot replace " + path.string() + ": " + ErrnoText(code));
    return false;
  }
  return FlushFolder(path, error);
}

std::optional<std::filesystem::path> WriteNewFileAtomically(const std::filesystem::path& folder,
                                                            const std::function<std::string(int)>& name, int names,
                                                            std::span<const std::uint8_t> bytes, std::string* error,
                                                            bool* flushFailed) {
  if (flushFailed) *flushFailed = false;
  WrittenTemp temp;
  if (!WriteTemp(folder / name(1), bytes, &temp, error)) return std::nullopt;
  for (int n = 1; n <= names; ++n) {
    const std::filesystem::path path = folder / name(n);
    const int code = RenameNoReplace(temp.path, path);
    if (code == EEXIST) continue;
    if (code != 0) {
      temp.Discard();
      SetError(error, "cannot name the file " + path.string() + ": " + ErrnoText(code));
      return std::nullopt;
    }
    temp.path.clear();
    if (!FlushFolder(path, error) && flushFailed) *flushFailed = true;
    return path;
  }
  temp.Discard();
  SetError(error, "no free file name for " + name(1) + " in " + folder.string());
  return std::nullopt;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error) {
  return WriteFileAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  char buffer[16384];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return out;
}

namespace {

// ".<target>.tmp-<pid>-<counter>-<nanoseconds>", as CreateTempFile names them.
struct TempName {
  std::string target;
  pid_t pid = 0;
};

bool AllDigits(std::string_view s) {
  return !s.empty() && s.size() <= 18 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<TempName> ParseTempName(std::string_view name) {
  constexpr std::string_view kMark = ".tmp-";
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  const auto mark = name.rfind(kMark);
  if (mark == std::string_view::npos || mark < 2) return std::nullopt;
  std::string_view rest = name.substr(mark + kMark.size());
  std::string_view pid;
  for (int i = 0; i < 3; ++i) {
    const auto dash = i < 2 ? rest.find('-') : rest.size();
    if (dash == std::string_view::npos) return std::nullopt;
    if (!AllDigits(rest.substr(0, dash))) return std::nullopt;
    if (i == 0) pid = rest.substr(0, dash);
    rest = i < 2 ? rest.substr(dash + 1) : std::string_view();
  }
  TempName out;
  out.target = std::string(name.substr(1, mark - 1));
  out.pid = static_cast<pid_t>(std::stoll(std::string(pid)));
  return out;
}

// Whether a writer holds the lock on the temporary file (see CreateTempFile).
bool WriterHoldsLock(const std::filesystem::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

bool ProcessRuns(pid_t pid) {
  if (pid <= 0) return false;
  if (pid == getpid()) return true;
  return kill(pid, 0) == 0 || errno == EPERM;
}

int Sweep(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& wanted,
          std::chrono::seconds minAge, std::vector<std::filesystem::path>* targets) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::optional<TempName> temp = ParseTempName(it->path().filename().string());
    if (!temp || (wanted && !wanted(temp->target))) continue;
    std::error_code fileError;
    // Never follows a link: only files this game made are removed.
    if (!it->is_regular_file(fileError) || it->is_symlink(fileError)) continue;
    const auto written = it->last_write_time(fileError);
    if (fileError) continue;
    const auto age = fs::file_time_type::clock::now() - written;
    // A writer that looks gone may run where this process cannot see it: its lock says so.
    if (age <= minAge && (ProcessRuns(temp->pid) || WriterHoldsLock(it->path()))) continue;
    if (!fs::remove(it->path(), fileError)) continue;
    ++removed;
    if (targets) {
      const fs::path target = folder / temp->target;
      if (std::find(targets->begin(), targets->end(), target) == targets->end()) targets->push_back(target);
    }
  }
  return removed;
}

}  // namespace

int RemoveStaleTempFiles(const std::filesystem::path& path, std::chrono::seconds minAge) {
  const std::string target = path.filename().string();
  return Sweep(
      FolderOf(path), [&](std::string_view name) { return name == target; }, minAge, nullptr);
}

std::vector<std::filesystem::path> RemoveStaleTempFilesIn(const std::filesystem::path& folder,
                                                          const std::function<bool(std::string_view)>& wanted,
                                                          std::chrono::seconds minAge) {
  std::vector<std::filesystem::path> targets;
  Sweep(folder, wanted, minAge, &targets);
  return targets;
}

}  // namespace engine

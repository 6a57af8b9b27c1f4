#include "engine/platform/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::filesystem::path filePath;
  bool fileFailed = false;  // a line could not be written to the file
  std::vector<LogCapture*> captures;
};
LogState& state() {
  static LogState s;
  return s;
}
const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info: ";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}
// Log lines carry names and values from outside (script lines, settings files, file names): a
// newline, carriage return or terminal escape among them would start a false line or rewrite
// the screen. Control characters are written as \xNN, so a line is always one line.
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view raw) {
  const std::string line = OneLine(raw);
  const std::string_view text = line;
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
  if (s.file) {
    const int written = std::fprintf(s.file, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    const int err = written < 0 || std::fflush(s.file) != 0 ? errno : 0;
    if (err != 0 && !s.fileFailed) {
      // Said once, on standard error even when that is off: the log is where the rest would go.
      s.fileFailed = true;
      std::fprintf(stderr, "error: cannot write the log file %s: %s\n", OneLine(s.filePath.string()).c_str(),
                   std::strerror(err));
    }
  }
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
}
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

bool SetFile(const std::filesystem::path& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.filePath = path;
  s.fileFailed = false;
  if (path.empty()) return true;
  // Opened without waiting: a named pipe that nobody reads would otherwise hold the game at its
  // start for good. Once open, writes wait for the reader as usual.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0 || !(s.file = fdopen(fd, "a"))) {
    ::close(fd);
    return false;
  }
  return true;
}
bool FileFailed() {
  std::lock_guard lock(state().mutex);
  LogState& s = state();
  if (s.file && !s.fileFailed && std::fflush(s.file) != 0) {
    s.fileFailed = true;
    std::fprintf(stderr, "error: cannot write the log file %s: %s\n", OneLine(s.filePath.string()).c_str(),
                 std::strerror(errno));
  }
  return s.fileFailed;
}
void SetStderr(bool on) {
  std::lock_guard lock(state().mutex);
  state().toStderr = on;
}
}  // namespace Log

LogCapture::LogCapture() {
  std::lock_guard lock(state().mutex);
  state().captures.push_back(this);
}
LogCapture::~LogCapture() {
  std::lock_guard lock(state().mutex);
  auto& v = state().captures;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
int LogCapture::count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}
int LogCapture::count(LogLevel level, std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  }));
}
bool LogCapture::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

}  // namespace engine

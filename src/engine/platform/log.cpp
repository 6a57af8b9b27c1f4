#include "engine/platform/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  std::ofstream file;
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
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
  if (s.file.is_open()) {
    s.file << prefix(level) << text << '\n';
    s.file.flush();
  }
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
}
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

bool SetFile(const std::filesystem::path& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  return s.file.is_open();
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

#pragma once
// The game's log: plain lines at three levels, to standard error and optionally to a file. Each
// line is one line: control characters in it are written as \xNN.
// Tests install a LogCapture to read the lines back.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Also append every line to this file (empty path stops it). Returns false if it cannot be opened.
bool SetFile(const std::filesystem::path& path);
// Whether a line could not be written to the log file (a full disk, /dev/full). The first such
// failure is said once on standard error.
bool FileFailed();
// Standard error is on by default; tests and benchmarks may silence it.
void SetStderr(bool on);
}  // namespace Log

// While alive, records every line written (nested captures each see every line).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  int count(LogLevel level) const;
  // Lines of this level containing the text.
  int count(LogLevel level, std::string_view contains) const;
  bool contains(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};

}  // namespace engine

#pragma once
// The program's command line.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace runner {

struct Options {
  bool headless = false;
  std::filesystem::path script;
  std::filesystem::path dataDir;      // settings store and the shared picture
  std::filesystem::path picturesDir;  // gallery copies
  std::filesystem::path shotsDir;     // where `shot` lines save (relative names)
  std::optional<std::uint64_t> seed;
  std::filesystem::path logFile;
  std::string scene;  // start here instead of the first scene of the build order
  std::filesystem::path assets;
  bool printSettings = false;
  std::string expandScene;  // print this scene file expanded and end
  bool keepGoing = false;   // a script line that fails is logged and the script goes on
};

// A bad command line ends the program with this code and one line on the error stream.
constexpr int kCommandLineError = 2;

struct CommandLine {
  Options options;
  // Set when the program should end at once (after --help, or a bad command line).
  std::optional<int> exitCode;
};

// Reads the command line; help goes to `out`, errors to `err`. `defaultAssets` is the assets
// folder used without --assets (FindAssets finds it).
CommandLine ParseCommandLine(int argc, const char* const* argv, const std::filesystem::path& defaultAssets,
                             std::ostream& out, std::ostream& err);

}  // namespace runner

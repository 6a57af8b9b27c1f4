#include "runner/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <ostream>

namespace runner {

namespace {

// Options that name something take no empty value: an empty folder would quietly mean the
// player's own one (or the current folder), an empty log file no log at all.
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("an empty value is not allowed") : std::string(); },
    "");

// The seed is a plain decimal number from 0 up: no sign, no spaces, nothing wrapped round or
// cut down to fit.
const CLI::Validator kSeed(
    [](std::string& value) {
      std::uint64_t number = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (value.empty() || ec != std::errc() || end != value.data() + value.size())
        return "'" + value + "' is not a whole number from 0 to 18446744073709551615";
      return std::string();
    },
    "");

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, const std::filesystem::path& defaultAssets,
                             std::ostream& out, std::ostream& err) {
  CommandLine result;
  Options& o = result.options;
  o.assets = defaultAssets;
  std::string script, dataDir, picturesDir, shotsDir, logFile, assets = defaultAssets.string();
  std::string seed;

  CLI::App app{"Dazzle Day: a make-over game. Plays in a window, or headless from a script.", "dazzle"};
  app.add_flag("--headless", o.headless, "Run without a window; draw only when a picture is asked for");
  app.add_option("--script", script, "Play this script (one command a line)")->check(CLI::ExistingFile);
  app.add_flag("--keep-going", o.keepGoing,
               "A script line that fails is logged and the script goes on; the exit code is still the first failure's");
  app.add_option("--data-dir", dataDir, "Folder of the stored settings and the shared picture")->check(kNotEmpty);
  app.add_option("--pictures-dir", picturesDir, "Folder of the gallery copies of saved pictures")->check(kNotEmpty);
  app.add_option("--shots-dir", shotsDir, "Folder for the script's screenshots (default: the current folder)")
      ->check(kNotEmpty);
  auto* seedOption = app.add_option("--seed", seed, "Seed of the random source")->check(kSeed)->type_name("UINT");
  app.add_option("--log", logFile, "Also write the log to this file")->check(kNotEmpty);
  app.add_option("--scene", o.scene, "Start at this scene (default: the first of the build order)")->check(kNotEmpty);
  app.add_option(
         "--assets", assets,
         "The assets folder (else DAZZLE_ASSETS_DIR, else ../share/dazzle-day/assets or assets beside the program)")
      ->capture_default_str()
      ->check(kNotEmpty);
  app.add_flag("--print-settings", o.printSettings, "Print the stored settings as key=value lines and exit");
  app.add_option("--expand-scene", o.expandScene,
                 "Print this scene file (a name in the scenes folder, e.g. main.json) as plain objects, with "
                 "its templates, placed files and table rows filled in, and exit")
      ->check(kNotEmpty)
      ->type_name("FILE");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help ends well; every mistake is one line and the same exit code as a bad script line.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      result.exitCode = app.exit(e, out, err);
    } else {
      err << "dazzle: " << e.what() << " (--help lists the options)\n";
      result.exitCode = kCommandLineError;
    }
    return result;
  }
  o.script = script;
  o.dataDir = dataDir;
  o.picturesDir = picturesDir;
  o.shotsDir = shotsDir;
  o.logFile = logFile;
  o.assets = assets;
  if (seedOption->count() > 0) {
    std::uint64_t value = 0;
    std::from_chars(seed.data(), seed.data() + seed.size(), value);  // checked above
    o.seed = value;
  }
  return result;
}

}  // namespace runner

// Play scripts as the command line names them: any bytes, parsed and checked line by line with
// the game's own commands registered. A bad script gives an error naming one line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/log.h"
#include "fuzz_support.h"
#include "game/game_classes.h"
#include "runner/script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  game::RegisterGameClasses();  // adds the game's script commands
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<runner::Script> script = runner::ParseScript(text, "fuzz.txt", error);
  if (script) {
    if (!error.empty()) abort();  // a script that parsed carries no error
    for (const runner::ScriptLine& line : script->lines) {
      (void)runner::Where(*script, line);
      (void)runner::Shown(line.text);
    }
  } else if (error.empty() || error.find('\n') != std::string::npos) {
    abort();  // a refused script says why, in one line
  }
  (void)runner::Shown(text);
  return 0;
}

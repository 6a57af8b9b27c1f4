#pragma once
// Play scripts: one command a line, '#' starts a comment. Parsing checks every line up front, so a
// typo on line 40 stops the run before the first 39 lines have played for minutes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace runner {

enum class Command {
  Wait,            // wait SECONDS
  Press,           // press CLASS.OPERATION [NAME]
  Tap,             // tap PATH
  TapXY,           // tapxy X Y (design pixels, top left 0 0)
  Back,            // back
  Shot,            // shot FILE.png
  Quit,            // quit
  ExpectActive,    // expect-active PATH
  ExpectInactive,  // expect-inactive PATH
  ExpectSetting,   // expect-setting KEY VALUE
  ExpectSprite,    // expect-sprite PATH SPRITE
  SetSetting,      // set-setting KEY VALUE (stored and saved at once, as the game's own writers do)
  Custom,          // a command the game added (ScriptCommands)
};

struct ScriptLine {
  int number = 0;    // 1-based line in the file
  std::string text;  // the line as written, without its comment and outer spaces
  Command command = Command::Custom;
  std::string name;  // the command word
  std::vector<std::string> args;
  // Read from the arguments for the commands that take them.
  double seconds = 0;     // Wait
  engine::Vec2 point;     // TapXY
  int value = 0;          // ExpectSetting, SetSetting
  std::string className;  // Press
  std::string operation;  // Press
};

struct Script {
  std::string file;  // as named in messages
  std::vector<ScriptLine> lines;
};

// Splits a line into words: spaces separate them, "double quotes" keep spaces inside one, and a
// '#' at the start of a word starts a comment. False with a reason for an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string* error = nullptr);

// Parses and checks every line; on the first bad one returns nothing and sets `error` to
// "file:line: text: reason". Custom commands must already be registered.
std::optional<Script> ParseScript(std::string_view text, const std::string& file, std::string& error);
// Reads the file (a regular file of at most a few megabytes) and parses it.
std::optional<Script> LoadScript(const std::filesystem::path& path, std::string& error);

// "file:line: text", how messages name a line.
std::string Where(const Script& script, const ScriptLine& line);
// A line's text as messages show it: control characters escaped, a long line cut short.
std::string Shown(std::string_view text);

}  // namespace runner

/*
 * Turns the text of a play script into checked lines that are ready to run. LoadScript reads the
 * file under a size limit and hands the text to ParseScript, which cuts it into lines, splits each
 * into words and looks the first word up among the built-in commands, then among the registered
 * custom ones. Arguments of built-in commands are checked and converted here, so the runner can
 * use the seconds, point, value, class and operation without parsing them again. The first bad
 * line ends the parse with a message that names the file and the line.
 */
#include "runner/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/platform/number_text.h"
#include "engine/platform/regular_file.h"
#include "engine/render/draw_list.h"
#include "runner/script_commands.h"

namespace runner {
namespace {

// '\r' counts as a space so that files with CRLF line ends read the same. '\n' is left out because
// ParseScript has already cut the text there.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The line without its comment (a '#' that starts a word, outside quotes).
std::string_view WithoutComment(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    // A '#' inside a word stays, so `a#b` is one word. After an unclosed quote `quoted` stays true
    // to the end, nothing is cut, and SplitWords then reports the quote.
    if (!quoted && line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

// The whole word must be the number: "1.5s" stops at the 's' and is refused. The finite test
// matters for NaN, which would slip through the range checks in ReadArguments because its
// comparisons are false.
bool ReadNumber(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = engine::FloatFromChars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// "3.0" is refused because reading stops at the dot, and a number too large for int comes back as
// an error instead of wrapping.
bool ReadInt(const std::string& word, int& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

struct BuiltIn {
  const char* name;
  Command command;
  int minArgs, maxArgs;
  const char* usage;
};

// The argument counts leave out the command word itself. A new row also needs a case in
// ScriptRunner::Run, and one in ReadArguments if its words must be checked or converted.
constexpr BuiltIn kBuiltIns[] = {
    {"wait", Command::Wait, 1, 1, "wait SECONDS"},
    {"press", Command::Press, 1, 2, "press CLASS.OPERATION [NAME]"},
    {"tap", Command::Tap, 1, 1, "tap PATH"},
    {"tapxy", Command::TapXY, 2, 2, "tapxy X Y"},
    {"back", Command::Back, 0, 0, "back"},
    {"shot", Command::Shot, 1, 1, "shot FILE.png"},
    {"quit", Command::Quit, 0, 0, "quit"},
    {"expect-active", Command::ExpectActive, 1, 1, "expect-active PATH"},
    {"expect-inactive", Command::ExpectInactive, 1, 1, "expect-inactive PATH"},
    {"expect-setting", Command::ExpectSetting, 2, 2, "expect-setting KEY VALUE"},
    {"expect-sprite", Command::ExpectSprite, 2, 2, "expect-sprite PATH SPRITE"},
    {"set-setting", Command::SetSetting, 2, 2, "set-setting KEY VALUE"},
};

const BuiltIn* FindBuiltIn(std::string_view name) {
  for (const BuiltIn& b : kBuiltIns)
    if (name == b.name) return &b;
  return nullptr;
}

// Play scripts are typed by hand; a file this large is something else.
constexpr std::uint64_t kMaxScriptBytes = 4 * 1024 * 1024;

// A longest wait of a day keeps a mistyped number from hanging a headless run for years.
constexpr double kLongestWait = 24 * 60 * 60;

// Reads the arguments a built-in command needs; the reason when they do not fit.
std::string ReadArguments(ScriptLine& line, const BuiltIn& b) {
  const int n = static_cast<int>(line.args.size());
  // The count comes first because the cases below index args without looking at its size.
  if (n < b.minArgs || n > b.maxArgs) return std::string("expected ") + b.usage;
  switch (line.command) {
    case Command::Wait:
      if (!ReadNumber(line.args[0], line.seconds)) return "'" + line.args[0] + "' is not a number of seconds";
      if (line.seconds < 0 || line.seconds > kLongestWait) return "seconds must be between 0 and 86400";
      break;
    case Command::Press: {
      const std::string& what = line.args[0];
      const auto dot = what.find('.');
      // Exactly one dot with text on both sides: "Door.Open" gives the class "Door" and the
      // operation "Open", while ".Open", "Door." and "A.B.C" are refused.
      if (dot == std::string::npos || dot == 0 || dot + 1 == what.size() ||
          what.find('.', dot + 1) != std::string::npos)
        return "'" + what + "' is not CLASS.OPERATION";
      line.className = what.substr(0, dot);
      line.operation = what.substr(dot + 1);
      break;
    }
    case Command::TapXY: {
      double x = 0, y = 0;
      if (!ReadNumber(line.args[0], x) || !ReadNumber(line.args[1], y)) return "expected two numbers of pixels";
      // The far edges are outside, as in ScreenFit::Contains: x = 1279 passes and x = 1280 does
      // not.
      if (x < 0 || y < 0 || x >= engine::kDesignWidth || y >= engine::kDesignHeight)
        return "the point is outside the 1280 x 720 screen";
      line.point = {static_cast<float>(x), static_cast<float>(y)};
      break;
    }
    case Command::Shot: {
      const std::string& file = line.args[0];
      std::string ext = std::filesystem::path(file).extension().string();
      // Only this copy of the extension is lowered, so "Menu.PNG" passes and the file keeps its
      // name as written. tolower is undefined for negative values, hence the cast to unsigned
      // char.
      for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (ext != ".png") return "the picture must be a .png file";
      break;
    }
    case Command::ExpectSetting:
    case Command::SetSetting:
      if (!ReadInt(line.args[1], line.value)) return "'" + line.args[1] + "' is not a whole number";
      break;
    // Paths and sprite names can only be looked up in the running world, so those commands get no
    // more than the count check here.
    default:
      break;
  }
  return {};
}

}  // namespace

// When this returns false, `words` still holds the words read before the open quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string* error) {
  words.clear();
  line = WithoutComment(line);
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    std::string word;
    bool quotedWord = false;
    // Quoted and bare parts that touch join into one word: `Menu/"Play Button"/Icon` becomes
    // `Menu/Play Button/Icon`. There is no escape for a quote inside quotes.
    while (i < line.size() && !IsSpace(line[i])) {
      if (line[i] == '"') {
        const auto close = line.find('"', i + 1);
        if (close == std::string_view::npos) {
          if (error) *error = "a quote is not closed";
          return false;
        }
        word.append(line.substr(i + 1, close - i - 1));
        quotedWord = true;
        i = close + 1;
      } else {
        word.push_back(line[i++]);
      }
    }
    // `""` counts as a word, which lets a script pass an empty argument.
    if (!word.empty() || quotedWord) words.push_back(std::move(word));
  }
  return true;
}

std::optional<Script> ParseScript(std::string_view text, const std::string& file, std::string& error) {
  Script script;
  script.file = file;
  // Editors on some systems put these in front; the first command would read as unknown.
  if (text.starts_with("\xEF\xBB\xBF")) {
    error = file + ":1: the script starts with a byte-order mark; save it as UTF-8 without one";
    return std::nullopt;
  }
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    error = file + ":1: the script is UTF-16 text; save it as UTF-8";
    return std::nullopt;
  }
  int number = 0;
  std::size_t at = 0;
  // The last line sets `at` past text.size(), which ends the loop. "quit\n" takes two turns, the
  // second an empty line without words. Empty text gives a script with no lines, which is not an
  // error.
  while (at <= text.size()) {
    auto end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(at, end - at);
    at = end + 1;
    ++number;

    ScriptLine line;
    line.number = number;
    line.text = std::string(Trim(WithoutComment(raw)));
    auto fail = [&](const std::string& why) {
      error = file + ":" + std::to_string(number) + ": " + Shown(line.text) + ": " + why;
      return std::nullopt;
    };
    // Looks at the raw line, so a NUL inside a comment is refused too.
    if (raw.find('\0') != std::string_view::npos) {
      error = file + ":" + std::to_string(number) + ": the line holds a NUL byte; is this a text file?";
      return std::nullopt;
    }
    std::vector<std::string> words;
    std::string why;
    if (!SplitWords(raw, words, &why)) return fail(why);
    if (words.empty()) continue;
    line.name = words[0];
    line.args.assign(words.begin() + 1, words.end());
    // Built-in names are tried first; ScriptCommands::Add refuses them, so a custom command cannot
    // share one.
    if (const BuiltIn* b = FindBuiltIn(line.name)) {
      line.command = b->command;
      if (std::string bad = ReadArguments(line, *b); !bad.empty()) return fail(bad);
    } else if (ScriptCommands::Find(line.name)) {
      // Only the name is checked; judging the arguments is left to the handler when the line
      // plays.
      line.command = Command::Custom;
    } else {
      return fail("unknown command '" + line.name + "'");
    }
    script.lines.push_back(std::move(line));
  }
  return script;
}

std::optional<Script> LoadScript(const std::filesystem::path& path, std::string& error) {
  engine::FileRead read = engine::ReadRegularFile(path, kMaxScriptBytes);
  if (!read.ok()) {
    error = path.string() + ": cannot read the script: " + read.error;
    return std::nullopt;
  }
  return ParseScript(read.bytes, path.string(), error);
}

std::string Where(const Script& script, const ScriptLine& line) {
  return script.file + ":" + std::to_string(line.number) + ": " + Shown(line.text);
}

std::string Shown(std::string_view text) {
  constexpr std::size_t kLongest = 80;
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The byte must be unsigned here: as a negative char, the bytes of UTF-8 letters would fall
    // below 0x20 and be escaped. A tab shows as \x09.
    if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > kLongest) out += "... (" + std::to_string(text.size()) + " characters)";
  return out;
}

bool ScriptCommands::IsBuiltIn(std::string_view name) { return FindBuiltIn(name) != nullptr; }

}  // namespace runner

#pragma once
// The expansion of scene files: includes and templates, placed scene files, rows repeated over
// tables and lists filled from a table's column all turn into plain object descriptions (JSON), with
// every limit of SceneLimits kept and one error line for anything wrong. Building the objects
// (scene_file.h) starts from what this makes; `dazzle --expand-scene` prints it.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene_file.h"

namespace engine {

// A fault in a scene file: the one line that says what and where.
struct SceneFailure {
  std::string message;  // already formatted
};

// Line and column (from 1) of a byte of the text.
std::pair<int, int> SceneTextLineCol(const std::string& text, std::size_t byte);
// "file:line:col: nesting deeper than N levels" when brackets nest deeper than `maxNesting`.
std::optional<std::string> SceneTextNesting(const std::string& text, int maxNesting, const std::string& label);
// The reason of a JSON parse error, without the parser's own prefix.
std::string SceneParseMessage(const std::string& what);

// The parsed tree of a scene file's text. Trees are kept for the rest of the process, each by
// its file's path: the same file read again with the same bytes (the next world's load of the
// same scene, a screen placed by several scenes) is not parsed again; other bytes are parsed and
// replace the kept tree. Throws what the parser throws; a text that does not parse is not kept.
// An empty `path` keeps nothing. Brackets nesting deeper than `maxNesting` come first: `nesting`
// is then SceneTextNesting's line (with `label`) and there is no tree.
struct ParsedSceneText {
  std::shared_ptr<const nlohmann::json> tree;
  std::string nesting;
};
ParsedSceneText ParseSceneText(const std::string& path, const std::string& text, int maxNesting,
                               const std::string& label);
// What the kept trees hold, for tests and benchmarks.
struct ParsedSceneFigures {
  std::size_t files = 0;
  std::size_t textBytes = 0;
  std::size_t parses = 0;  // texts parsed since the start
};
ParsedSceneFigures ParsedScenesNow();
void ForgetParsedScenes();

class SceneExpansion {
 public:
  SceneExpansion(std::filesystem::path folder, const SceneLimits& limits);
  ~SceneExpansion();
  SceneExpansion(const SceneExpansion&) = delete;
  SceneExpansion& operator=(const SceneExpansion&) = delete;

  // The plain objects of a parsed scene file (`label` is its name in the scenes folder); throws
  // SceneFailure. Each object names its file under `kFileKey`, its children too.
  std::vector<nlohmann::json> Expand(const nlohmann::json& doc, const std::string& label);
  // An expanded object's "components" as they are to be read (an object written in a file shares
  // them with the parsed file, kept as long as the expansion).
  const nlohmann::json& Components(const nlohmann::json& value) const;
  // The file an expanded object came from.
  const std::string& FileOf(const nlohmann::json& object) const;
  // An object's name as text (a whole number names it too); empty when it has none.
  static std::string NameOf(const nlohmann::json& object);

  // Marks each expanded object with the file it came from, for messages about it.
  static constexpr const char* kFileKey = "\x01file";

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// The expansion of one scene file, as plain objects without the file marks, or the error line.
struct ExpandedScene {
  nlohmann::json objects = nlohmann::json::array();
  std::string error;
  bool ok() const { return error.empty(); }
};
// Included and placed files are looked up in `scenesFolder` (the file's own folder when empty).
ExpandedScene ExpandSceneFile(const std::filesystem::path& file, const SceneLimits& limits = {},
                              const std::filesystem::path& scenesFolder = {});

}  // namespace engine

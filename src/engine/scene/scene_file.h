#pragma once
// Scene files: JSON object trees with components, field values, references by object path and
// event bindings. A bad file gives one error line and loads nothing.
//
// A scene file may use templates ("use"/"with", with "defaults"), take the templates of shared
// templates files ("include"), place the objects of other scene files ({"scene": file}), repeat an
// entry over the rows of a table ("repeat": "file#table" or inline rows) and fill a list field from
// a table column ({"table": "file#table", "column": name}). File names are relative to the scenes
// folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct SceneLoadResult {
  std::vector<GameObject*> roots;  // detached until attached
  GameObject* staging = nullptr;
  std::string error;  // "file:line:col: message" or "file: object/path: message"
  bool ok() const { return error.empty(); }
};

// Limits that keep hostile files from exhausting the program.
struct SceneLimits {
  std::size_t maxBytes = 16u << 20;  // each file read
  int maxNesting = 100;              // brackets in the text
  int maxTreeDepth = 64;             // objects inside objects
  std::size_t maxObjects = 50000;
  int maxTemplateDepth = 16;
  int maxFileDepth = 16;  // files included or placed inside one another
  // What template and row substitution may produce in all, counted as it is made: characters of
  // strings, and values (every number, string, list and object).
  std::size_t maxExpandedChars = 8u << 20;
  std::size_t maxExpandedValues = 1u << 20;
};

// What code relies on in the rows of a table file: each listed column must be in every row and
// of its kind. Rows are checked wherever a scene reads the table ("repeat" or a column's values),
// and a bad row refuses the scene with one line naming the table, the row and the column.
enum class ColumnKind {
  Name,      // a non-empty string without '/', different in every row: names objects scripts find
  Text,      // a non-empty string (a picture's or an object's name, a label)
  Number,    // any number
  Positive,  // a number above zero (a size, a scale)
};
struct TableColumn {
  std::string name;
  ColumnKind kind;
};
// For the table "file#table" (the file relative to the scenes folder); set while the game starts.
void SetTableColumns(const std::string& table, std::vector<TableColumn> columns);

// Builds the file's objects, inactive and outside the scene; nothing runs yet. Included and placed
// files are looked up in `scenesFolder` (the file's own folder when empty).
SceneLoadResult BuildSceneFile(const std::filesystem::path& file, const SceneLimits& limits = {},
                               const std::filesystem::path& scenesFolder = {});
SceneLoadResult BuildSceneText(const std::string& text, const std::string& fileLabel, const SceneLimits& limits = {},
                               const std::filesystem::path& scenesFolder = {});
// Adds built objects to the scene (their creation steps run) and drops the staging object.
void AttachScene(SceneLoadResult& built);
// Discards built objects without running anything.
void DiscardScene(SceneLoadResult& built);

// Build and attach in one go; logs and returns the error on failure (nothing is added).
std::optional<std::string> LoadSceneFile(const std::filesystem::path& file);

}  // namespace engine

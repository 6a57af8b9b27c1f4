#pragma once
// Scene files: JSON object trees with components, field values, references by object path and
// event bindings. A bad file gives one error line and loads nothing.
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
  std::size_t maxBytes = 16u << 20;
  int maxNesting = 100;       // brackets in the text
  int maxTreeDepth = 64;      // objects inside objects
  std::size_t maxObjects = 50000;
  int maxTemplateDepth = 16;
};

// Builds the file's objects, inactive and outside the scene; nothing runs yet.
SceneLoadResult BuildSceneFile(const std::filesystem::path& file, const SceneLimits& limits = {});
SceneLoadResult BuildSceneText(const std::string& text, const std::string& fileLabel, const SceneLimits& limits = {});
// Adds built objects to the scene (their creation steps run) and drops the staging object.
void AttachScene(SceneLoadResult& built);
// Discards built objects without running anything.
void DiscardScene(SceneLoadResult& built);

// Build and attach in one go; logs and returns the error on failure (nothing is added).
std::optional<std::string> LoadSceneFile(const std::filesystem::path& file);

}  // namespace engine

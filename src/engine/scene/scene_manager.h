#pragma once
// Scenes in build order: one file per scene under the scenes folder, loaded by build index or by
// name in place of the current one. Objects marked to survive scene loads stay.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace SceneManager {
// The folder holding "<name>.json" for each scene and "build.json" with {"scenes": [names...]}.
bool LoadBuildOrder(const std::filesystem::path& scenesFolder);
void SetBuildOrder(std::filesystem::path scenesFolder, std::vector<std::string> names);
const std::vector<std::string>& BuildOrder();
int sceneCountInBuildSettings();

// Replace the current scene at the end of this frame.
void LoadScene(int buildIndex);
void LoadScene(std::string_view name);
// Replace it now (start-up and tests). Returns false, keeping the current scene, when the file is bad.
bool LoadSceneNow(std::string_view name);

std::string ActiveSceneName();
int ActiveSceneIndex();  // -1 when the scene is not in the build order
// Forgets the active scene (a new world starts with none).
void Reset();
}  // namespace SceneManager

}  // namespace engine

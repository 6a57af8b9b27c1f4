#pragma once
// Scenes in build order: one file per scene under the scenes folder, loaded by build index or by
// name in place of the current one. Objects marked to survive scene loads stay.
#include <filesystem>
#include <functional>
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

// Parts built after the scene starts. A top-level object of a scene file named here, holding
// nothing but its name and children, gets its children later: each child entry of the file (a
// placed scene, a repeat over a table, an object) is one part, built when asked for, in the file's
// order, and attached under that object as the whole load would have put it. The rest of the
// scene loads and starts without them, so nothing outside them may refer to an object inside
// them. Set while the game starts; an empty list builds every scene whole.
void SetChildrenBuiltLater(std::vector<std::string> objectNames);
// Called after each part is attached (its objects' creation steps have run), until the next scene
// load; the scene's own components set it as they start.
void SetOnPartBuilt(std::function<void()> onBuilt);
// Parts of the active scene not built yet (none once one has failed).
int PendingParts();
// Builds the next part. False, with its error line logged and no part built after it, when its
// files are bad (what would have refused the whole scene); true when it was built or none was left.
bool BuildNextPart();
// Builds every part left; false as BuildNextPart when one is bad.
bool BuildAllParts();
// Whether a part of the active scene was refused.
bool PartFailed();
// Refuses the active scene for what its load would have refused it for, found once its parts
// are built (a reference into them that names nothing): logs the line; PartFailed is then true.
void RefuseScene(const std::string& line);
// Whether `path` ("Object/child/...") lies in parts of the scene being loaded or the active one
// that are not built yet, so that a reference to it can only be resolved once they are.
bool InLaterParts(std::string_view path);

std::string ActiveSceneName();
int ActiveSceneIndex();  // -1 when the scene is not in the build order
// Forgets the active scene (a new world starts with none).
void Reset();
}  // namespace SceneManager

}  // namespace engine

#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/platform/regular_file.h"
#include "engine/scene/scene_expand.h"
#include "engine/scene/scene_file.h"

namespace engine::SceneManager {
namespace {
using nlohmann::json;

// The children of one top-level object, still to be built: each is built from the scene file
// itself with only that child left under the object, so its templates, includes, messages and
// object paths are the whole load's.
struct LaterParts {
  std::string label;        // the scene file's name in messages
  json file;                // the parsed file, its object's children taken out
  std::size_t at = 0;       // the object's place in the file's "objects"
  std::vector<json> parts;  // the children, in the file's order
  std::size_t next = 0;
  Ref<GameObject> parent;
  bool failed = false;
};

struct State {
  std::filesystem::path folder;
  std::vector<std::string> order;
  std::string active;
  std::vector<std::string> laterNames;
  std::optional<LaterParts> later;
  std::string loadingLater;  // the waiting object of the scene being built
  std::function<void()> onPartBuilt;
  bool refused = false;  // the active scene, after its load
};
State& state() {
  static State s;
  return s;
}

// The place of the object whose children wait, when the file has the plain shape that allows it:
// a top-level object with a name of `names`, nothing but its name and children, the only one of
// that name. Anything else is built whole, as are files that do not read or parse (the whole
// load then gives their error line).
std::optional<std::size_t> LaterObjectOf(const json& doc, const std::vector<std::string>& names) {
  if (!doc.is_object()) return std::nullopt;
  const auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array()) return std::nullopt;
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < objects->size(); ++i) {
    const json& o = (*objects)[i];
    if (!o.is_object()) continue;
    const auto name = o.find("name");
    if (name == o.end() || !name->is_string()) continue;
    if (std::find(names.begin(), names.end(), name->get_ref<const std::string&>()) == names.end()) continue;
    if (found) return std::nullopt;
    for (const auto& [k, v] : o.items())
      if (k != "name" && k != "children" && k != "comment") return std::nullopt;
    const auto children = o.find("children");
    if (children == o.end() || !children->is_array()) return std::nullopt;
    found = i;
  }
  return found;
}

// The file read and parsed as the whole load would, with the children of its waiting object
// taken out; none when the scene is to be built whole.
std::optional<LaterParts> SplitScene(const std::filesystem::path& file, const std::string& label) {
  const State& s = state();
  if (s.laterNames.empty()) return std::nullopt;
  const SceneLimits limits;
  const FileRead read = ReadRegularFile(file, limits.maxBytes);
  if (!read.ok()) return std::nullopt;
  std::shared_ptr<const json> doc;
  try {
    ParsedSceneText parsed = ParseSceneText(file.lexically_normal().string(), read.bytes, limits.maxNesting, label);
    if (!parsed.nesting.empty()) return std::nullopt;
    doc = std::move(parsed.tree);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const std::optional<std::size_t> at = LaterObjectOf(*doc, s.laterNames);
  if (!at) return std::nullopt;
  LaterParts later;
  later.label = label;
  later.file = *doc;
  later.at = *at;
  json& children = later.file["objects"][*at]["children"];
  later.parts.assign(children.begin(), children.end());
  children = json::array();
  return later;
}

std::string LabelOf(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const std::filesystem::path relative = file.lexically_relative(folder);
  return relative.empty() || relative.begin()->string() == ".." ? file.filename().string() : relative.generic_string();
}

}  // namespace

bool LoadBuildOrder(const std::filesystem::path& scenesFolder) {
  const auto file = scenesFolder / "build.json";
  // A list of scene names: anything near this size is not one.
  constexpr std::uint64_t kMaxBuildOrderBytes = 1024 * 1024;
  const FileRead read = ReadRegularFile(file, kMaxBuildOrderBytes);
  if (!read.ok()) {
    Log::Error("build.json: cannot open " + file.string() + ": " + read.error);
    return false;
  }
  try {
    const auto doc = nlohmann::json::parse(read.bytes);
    std::vector<std::string> names;
    for (const auto& n : doc.at("scenes")) names.push_back(n.get<std::string>());
    SetBuildOrder(scenesFolder, std::move(names));
    return true;
  } catch (const std::exception& e) {
    Log::Error("build.json: " + std::string(e.what()));
    return false;
  }
}

void SetBuildOrder(std::filesystem::path scenesFolder, std::vector<std::string> names) {
  state().folder = std::move(scenesFolder);
  state().order = std::move(names);
}

const std::vector<std::string>& BuildOrder() { return state().order; }
int sceneCountInBuildSettings() { return static_cast<int>(state().order.size()); }

bool LoadSceneNow(std::string_view name) {
  State& s = state();
  SceneLoadResult built;
  std::string n;
  std::optional<LaterParts> later;
  try {
    n = std::string(name);
    if (n.empty() || n.find('/') != std::string::npos || n.find("..") != std::string::npos) {
      Log::Error("LoadScene: bad scene name '" + n + "'");
      return false;
    }
    // Build the new scene first, so that a bad file leaves the current one playing.
    const std::filesystem::path file = s.folder / (n + ".json");
    later = SplitScene(file, LabelOf(file, s.folder));
    if (later) {
      s.loadingLater = later->file["objects"][later->at]["name"].get<std::string>();
      built = BuildSceneText(later->file.dump(), later->label, {}, s.folder);
      s.loadingLater.clear();
    } else {
      built = BuildSceneFile(file, {}, s.folder);
    }
  } catch (const std::bad_alloc&) {
    s.loadingLater.clear();
    DiscardScene(built);
    Log::Error("LoadScene: out of memory while loading '" + std::string(name) + "'");
    return false;
  }
  if (!built.ok()) {
    Log::Error(built.error);
    return false;
  }
  World::Current().DestroyAll(false);
  s.active = n;
  s.later.reset();
  s.onPartBuilt = nullptr;
  s.refused = false;
  if (later && !later->parts.empty()) {
    const std::string& parentName = later->file["objects"][later->at]["name"].get_ref<const std::string&>();
    for (GameObject* root : built.roots)
      if (root->name == parentName) {
        later->parent = root;
        break;
      }
    if (later->parent) s.later = std::move(later);
  }
  AttachScene(built);
  Log::Info("Scene '" + n + "' loaded");
  return true;
}

void SetOnPartBuilt(std::function<void()> onBuilt) { state().onPartBuilt = std::move(onBuilt); }

void SetChildrenBuiltLater(std::vector<std::string> objectNames) { state().laterNames = std::move(objectNames); }

int PendingParts() {
  const auto& later = state().later;
  return later && !later->failed ? static_cast<int>(later->parts.size() - later->next) : 0;
}

bool PartFailed() { return state().refused || (state().later && state().later->failed); }

void RefuseScene(const std::string& line) {
  Log::Error(line);
  state().refused = true;
}

bool BuildNextPart() {
  State& s = state();
  if (!s.later) return true;
  LaterParts& later = *s.later;
  if (later.failed) return false;
  GameObject* parent = later.parent.get();
  if (!parent || later.next >= later.parts.size()) {
    s.later.reset();
    return true;
  }
  SceneLoadResult built;
  try {
    // Only the object with this one child: the file's other top-level objects are built already.
    json file = later.file;
    file["objects"] = json::array({json{{"name", later.file["objects"][later.at]["name"]},
                                        {"children", json::array({later.parts[later.next]})}}});
    built = BuildSceneText(file.dump(), later.label, {}, s.folder);
  } catch (const std::bad_alloc&) {
    DiscardScene(built);
    built.error = later.label + ": out of memory while loading the scene";
  }
  if (!built.ok()) {
    Log::Error(built.error);
    later.failed = true;
    return false;
  }
  ++later.next;
  if (!built.roots.empty()) {
    const std::vector<GameObject*> made = built.roots.front()->transform().children();
    World::Current().AttachBatch(made, &parent->transform());
  }
  DiscardScene(built);
  if (later.next >= later.parts.size()) s.later.reset();
  if (s.onPartBuilt) {
    const std::function<void()> onBuilt = s.onPartBuilt;  // it may set another
    onBuilt();
  }
  return true;
}

bool InLaterParts(std::string_view path) {
  const State& s = state();
  if (path.starts_with("/")) path.remove_prefix(1);
  const auto slash = path.find('/');
  if (slash == std::string_view::npos || slash + 1 == path.size()) return false;
  const std::string_view first = path.substr(0, slash);
  if (!s.loadingLater.empty()) return first == s.loadingLater;
  if (PendingParts() == 0) return false;
  return first == s.later->file["objects"][s.later->at]["name"].get_ref<const std::string&>();
}

bool BuildAllParts() {
  while (PendingParts() > 0)
    if (!BuildNextPart()) return false;
  return !PartFailed();
}

void LoadScene(int buildIndex) {
  const auto& order = state().order;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size())) {
    Log::Error("LoadScene: no scene at build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(order[buildIndex]);
}

void LoadScene(std::string_view name) {
  std::string n(name);
  World::Current().AtEndOfFrame([n] { LoadSceneNow(n); });
}

std::string ActiveSceneName() { return state().active; }

int ActiveSceneIndex() {
  const auto& order = state().order;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == state().active) return static_cast<int>(i);
  return -1;
}

void Reset() {
  state().active.clear();
  state().later.reset();
  state().onPartBuilt = nullptr;
  state().refused = false;
}

}  // namespace engine::SceneManager

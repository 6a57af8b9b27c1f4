#include "engine/scene/scene_manager.h"

#include <cstdint>
#include <new>
#include <nlohmann/json.hpp>

#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/platform/regular_file.h"
#include "engine/scene/scene_file.h"

namespace engine::SceneManager {
namespace {
struct State {
  std::filesystem::path folder;
  std::vector<std::string> order;
  std::string active;
};
State& state() {
  static State s;
  return s;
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
  try {
    n = std::string(name);
    if (n.empty() || n.find('/') != std::string::npos || n.find("..") != std::string::npos) {
      Log::Error("LoadScene: bad scene name '" + n + "'");
      return false;
    }
    // Build the new scene first, so that a bad file leaves the current one playing.
    built = BuildSceneFile(s.folder / (n + ".json"), {}, s.folder);
  } catch (const std::bad_alloc&) {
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
  AttachScene(built);
  Log::Info("Scene '" + n + "' loaded");
  return true;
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

void Reset() { state().active.clear(); }

}  // namespace engine::SceneManager

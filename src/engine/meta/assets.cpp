#include "engine/meta/assets.h"

#include <mutex>

namespace engine {
namespace {
struct AssetState {
  std::filesystem::path root;
  std::map<std::type_index, Assets::Loader> loaders;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};
AssetState& state() {
  static AssetState s;
  return s;
}
}  // namespace

void Assets::SetRoot(std::filesystem::path root) {
  state().root = std::move(root);
  state().cache.clear();
}
const std::filesystem::path& Assets::Root() { return state().root; }
void Assets::RegisterLoader(std::type_index type, Loader loader) { state().loaders[type] = std::move(loader); }

std::shared_ptr<void> Assets::Load(std::type_index type, std::string_view name, std::string& error) {
  AssetState& s = state();
  auto key = std::make_pair(type, std::string(name));
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  auto loader = s.loaders.find(type);
  if (loader == s.loaders.end()) {
    error = "no loader for this kind of asset";
    return nullptr;
  }
  // Asset names are relative and stay inside the asset folder.
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos ||
      name.find('\\') != std::string_view::npos) {
    error = "bad asset name '" + std::string(name) + "'";
    return nullptr;
  }
  auto asset = loader->second(s.root, name, error);
  if (asset) s.cache[key] = asset;
  return asset;
}

void Assets::ClearCache() { state().cache.clear(); }

}  // namespace engine

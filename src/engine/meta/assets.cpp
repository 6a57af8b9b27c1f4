#include "engine/meta/assets.h"

#include <mutex>
#include <string_view>
#include <utility>

namespace engine {
namespace {
// Assets by kind and name, found by a name's view without making a string of it (a scene looks
// up thousands of sprite names as it is built).
struct AssetKeyLess {
  using is_transparent = void;
  using Key = std::pair<std::type_index, std::string_view>;
  static Key view(const std::pair<std::type_index, std::string>& k) { return {k.first, k.second}; }
  static Key view(const Key& k) { return k; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return view(a) < view(b);
  }
};
struct AssetState {
  std::filesystem::path root;
  std::map<std::type_index, Assets::Loader> loaders;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, AssetKeyLess> cache;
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
  if (auto it = s.cache.find(AssetKeyLess::Key{type, name}); it != s.cache.end()) return it->second;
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
  if (asset) s.cache[std::make_pair(type, std::string(name))] = asset;
  return asset;
}

void Assets::ClearCache() { state().cache.clear(); }

}  // namespace engine

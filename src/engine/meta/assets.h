#pragma once
// Assets by name (sprites, clips, ...): each asset type registers a loader; loaded assets are
// cached and shared. The asset folder is set once at start-up.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Assets {
 public:
  // Loader: (asset folder, name) -> asset or null with an error message.
  using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path& root, std::string_view name,
                                                     std::string& error)>;

  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  static void RegisterLoader(std::type_index type, Loader loader);
  // Null with an error message when the type has no loader or the asset cannot be read.
  static std::shared_ptr<void> Load(std::type_index type, std::string_view name, std::string& error);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view name, std::string& error) {
    return std::static_pointer_cast<T>(Load(typeid(T), name, error));
  }
  template <class T>
  static std::shared_ptr<T> Load(std::string_view name) {
    std::string error;
    return Load<T>(name, error);
  }
  static void ClearCache();
};

}  // namespace engine

#pragma once
// What a field needs from the scene loader while it reads its value: object paths, assets, and a
// way to fail with a message that names the file and object.
#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class GameObject;

// A bad value in a scene file; the loader adds the file and object path.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Resolves an object path relative to the object being loaded; throws LoadError if absent.
  virtual GameObject* ResolveObject(std::string_view path) = 0;
  // Loads (or finds cached) an asset of the given type by its asset name; throws LoadError.
  virtual std::shared_ptr<void> LoadAsset(std::type_index type, std::string_view name) = 0;
};

}  // namespace engine

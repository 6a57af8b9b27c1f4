#pragma once
// Singleton<T>: base of the components the game runs exactly one of (game manager, menus, sound,
// particles). T::Instance() finds the scene's object, or makes a bare one that survives scene
// loads. Once a T inheriting the destroy step is gone, the game is shutting down and Instance()
// refuses to make a new one, so late callers during exit never resurrect it. The state belongs
// to the running world: a new world starts with none and not quitting.
#include <cstdint>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/object/ref.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"

namespace game {

namespace detail {
// The class's registered name (its plain type name when it has none).
std::string SingletonTypeName(const std::type_info& type);
}  // namespace detail

template <class T>
class Singleton : public engine::Component {
 public:
  // The one T, or none once the game is quitting. Use it at once; do not keep it.
  static engine::Ref<T> Instance();

  void OnDestroy() override {
    FollowWorld();
    applicationIsQuitting = true;
  }

 protected:
  static inline bool applicationIsQuitting = false;

 private:
  static T* Live() {
    // The dynamic check keeps a handle from an earlier world from passing for a T.
    return dynamic_cast<T*>(engine::detail::LookupComponent(_instance.handle()));
  }
  // A world that has not seen this class yet starts it afresh.
  static void FollowWorld() {
    engine::World* world = engine::World::CurrentOrNull();
    if (world && world->serial() != _worldSerial) {
      _worldSerial = world->serial();
      _instance = nullptr;
      applicationIsQuitting = false;
    }
  }

  static inline engine::Ref<T> _instance;
  // Re-entrant: making a T runs its creation step, which may ask for Instance() again.
  static inline std::recursive_mutex _lock;
  static inline std::uint64_t _worldSerial = 0;
};

template <class T>
engine::Ref<T> Singleton<T>::Instance() {
  FollowWorld();
  const std::string name = detail::SingletonTypeName(typeid(T));
  if (applicationIsQuitting) {
    engine::Log::Warning("[Singleton] Instance '" + name +
                         "' already destroyed on application quit. Won't create again - returning null.");
    return {};
  }
  std::lock_guard<std::recursive_mutex> hold(_lock);
  if (Live()) return _instance;

  engine::World& world = engine::World::Current();
  _instance = world.FindObjectOfType<T>();
  if (world.FindObjectsOfType<T>().size() > 1) {
    engine::Log::Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
        "scene might fix it.");
    return _instance;
  }
  if (!Live()) {
    engine::GameObject* object = world.CreateObject("");
    T* made = object->AddComponent<T>();  // its creation step runs here
    _instance = made;
    object->name = "(singleton) " + name;
    object->DontDestroyOnLoad();
    engine::Log::Info("[Singleton] An instance of " + name + " is needed in the scene, so '" + object->name +
                      "' was created to survive scene loads.");
  }
  return _instance;
}

}  // namespace game

#pragma once
// GameObject: a named node of the scene tree carrying a transform and an ordered list of components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/block_pool.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/transform.h"

namespace engine {

class World;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();
  static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { PoolFree(block, bytes); }

  std::string name;
  std::string tag = "Untagged";

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Handle handle() const { return handle_; }

  bool activeSelf() const { return activeSelf_; }
  // It and every parent are active.
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Adds a component; its creation step runs at once when this object is active in the hierarchy,
  // otherwise at its first activation.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>();
    static_cast<Component&>(*component).updates_ = detail::HasOwnUpdate<T>() ? 1 : 0;
    return static_cast<T*>(AddComponent(std::move(component)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  // Room for this many components in all, for a copy that knows how many it adds.
  void ReserveComponents(std::size_t count) { components_.reserve(count); }
  // Removal is deferred to the end of the frame, like destroying.
  void RemoveComponent(Component* component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  // Depth-first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : transform_.children())
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject* parent() const;
  // A direct child by name (active or not), or null.
  GameObject* FindChild(std::string_view childName) const;
  // A descendant by a path of names separated by '/', or null.
  GameObject* Find(std::string_view path) const;
  // Names from the root down, joined by '/'.
  std::string Path() const;

  // Survives scene loads (only for objects at the top of the tree).
  void DontDestroyOnLoad() { persistent_ = true; }
  bool persistent() const { return persistent_; }
  bool destroyPending() const { return destroyPending_; }
  World& world() const { return *world_; }

 private:
  friend class World;
  friend class Transform;
  explicit GameObject(World& world) : transform_(*this), world_(&world) {}
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* child : transform_.children()) child->CollectInChildren<T>(out, includeInactive);
  }

  Transform transform_;
  World* world_;
  Handle handle_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool persistent_ = false;
  bool destroyPending_ = false;
  // Whether it was active in the hierarchy when last asked (the lowest bit) and the world's
  // hierarchy stamp then (the rest; 0: not known). While the stamp stays, the answer holds, and
  // the walks that ask it for every component and child need not climb to the top each time.
  mutable std::uint32_t activeMemo_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine

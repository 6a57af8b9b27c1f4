#pragma once
// The map from originals to copies used when a subtree is copied: handles that point inside the
// copied subtree move to the copy; all others stay as they are.
#include <unordered_map>

#include "engine/object/handle.h"

namespace engine {

class Remap {
 public:
  // Room for this many objects and components, so the tables are sized once.
  void Reserve(std::size_t objects, std::size_t components) {
    objects_.reserve(objects);
    components_.reserve(components);
  }
  void AddObject(Handle from, Handle to) { objects_[from.key()] = to; }
  void AddComponent(Handle from, Handle to) { components_[from.key()] = to; }
  Handle Object(Handle h) const {
    auto it = objects_.find(h.key());
    return it == objects_.end() ? h : it->second;
  }
  Handle Component(Handle h) const {
    auto it = components_.find(h.key());
    return it == components_.end() ? h : it->second;
  }

 private:
  std::unordered_map<std::uint64_t, Handle> objects_;
  std::unordered_map<std::uint64_t, Handle> components_;
};

}  // namespace engine

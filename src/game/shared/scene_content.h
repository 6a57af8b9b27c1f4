#pragma once
// Lookups of what a screen expects its scene to supply. A missing piece is a scene-content error:
// the engine ends the handler that needed it, logs it, and the game goes on.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/object/ref.h"

namespace game {

// The component of class T on the referenced object (the first one, or the index-th one).
template <class T>
T& Need(const engine::Ref<engine::GameObject>& object, const char* what, std::size_t index = 0) {
  engine::GameObject& o = *object;
  const auto found = o.GetComponents<T>();
  if (index >= found.size())
    throw engine::SceneContentError("'" + o.Path() + "' has no " + what +
                                    (index ? " number " + std::to_string(index + 1) : std::string()));
  return *found[index];
}

// Entry i of a list field; too short a list is a scene-content error.
template <class T>
const T& At(const std::vector<T>& list, std::size_t i, const char* field) {
  if (i >= list.size())
    throw engine::SceneContentError(std::string(field) + " has " + std::to_string(list.size()) + " entries, entry " +
                                    std::to_string(i) + " is needed");
  return list[i];
}

// The child of that name; none is a scene-content error.
inline engine::GameObject& NeedChild(engine::GameObject& parent, const char* childName) {
  engine::GameObject* child = parent.FindChild(childName);
  if (!child) throw engine::SceneContentError("'" + parent.Path() + "' has no child '" + childName + "'");
  return *child;
}
inline engine::GameObject& NeedChild(const engine::Ref<engine::GameObject>& parent, const char* childName) {
  return NeedChild(*parent, childName);
}

}  // namespace game

#pragma once
// Copies of subtrees: the object with everything under it, its components and their field
// values. Handles and bindings that point inside the copied subtree move to the copy; handles to
// objects outside stay as they are. The copy then starts its own life-cycle.
#include "engine/math/vec.h"
#include "engine/object/game_object.h"

namespace engine {

// Under `parent` (the top of the scene when null) with the original's local position, turn and size.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// At a world position and turn, under `parent` when given.
GameObject* Instantiate(const GameObject& original, Vec3 position, Vec3 eulerAngles, Transform* parent = nullptr);

template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(component.gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

}  // namespace engine

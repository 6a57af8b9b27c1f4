/*
 * Answers whether an object counts as active, switches it, adds components and resolves paths in
 * the tree. The active answer is kept with the world's hierarchy stamp, so each change must reach
 * HierarchyChanged before the answer is asked again. Life-cycle steps are left to the world, which
 * is told only when the answer really changes.
 */
#include "engine/object/game_object.h"

#include "engine/object/world.h"

namespace engine {

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  const std::uint32_t now = world_->hierarchyStamp_;
  // The stamp moves in steps of two, leaving the lowest bit for the answer: at stamp 6, active is
  // kept as 7 and inactive as 6.
  const auto answer = [this, now](bool active) {
    activeMemo_ = now | (active ? 1u : 0u);
    return active;
  };
  const GameObject* top = this;
  for (const GameObject* o = this; o; o = o->parent()) {
    // Everything between here and an object whose answer is still good is active: its answer is
    // this one's.
    if ((o->activeMemo_ & ~1u) == now) return answer((o->activeMemo_ & 1u) != 0);
    if (!o->activeSelf_) return answer(false);
    top = o;
  }
  // Staging objects that are not part of the scene are never active.
  const auto& roots = world_->roots();
  return answer(std::find(roots.begin(), roots.end(), top) != roots.end());
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  // Must come before the second question, or the memo would repeat the old answer.
  world_->HierarchyChanged(*this);
  const bool now = activeInHierarchy();
  if (was == now) return;
  if (now) {
    world_->Activated(*this);
  } else {
    world_->Deactivated(*this);
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  components_.push_back(std::move(component));
  world_->RegisterComponent(*this, c);
  if (activeInHierarchy()) {
    const Handle h = c->handle();
    c->awoken_ = true;
    world_->Guard(c, "Awake", [c] { c->Awake(); });
    // Awake may have destroyed the component, or switched the object off and on again and so
    // enabled it already.
    if (world_->LookupComponent(h) && c->enabled_ && !c->live_ && activeInHierarchy()) world_->EnableComponent(*c);
  }
  return c;
}

void GameObject::RemoveComponent(Component* component) { world_->Destroy(component); }

GameObject* GameObject::parent() const { return transform_.parent_ ? &transform_.parent_->gameObject() : nullptr; }

GameObject* GameObject::FindChild(std::string_view childName) const {
  for (GameObject* child : transform_.children_)
    if (child->name == childName) return child;
  return nullptr;
}

// Empty parts and "." stay where they are, so "a//b/" finds the same as "a/b"; ".." above the top
// gives null.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part == "..") {
      at = at->parent();
    } else if (!part.empty() && part != ".") {
      at = at->FindChild(part);
    }
    if (!at) return nullptr;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
  std::string path = name;
  for (const GameObject* o = parent(); o; o = o->parent()) path = o->name + "/" + path;
  return path;
}

}  // namespace engine

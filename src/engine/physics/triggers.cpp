#include "engine/physics/triggers.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/object/world.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {
// Collider handle keys, smaller first: a meeting stays the same meeting when the two objects
// change places in the tree (an item re-parented or re-ordered while it overlaps).
using Pair = std::pair<std::uint64_t, std::uint64_t>;

Pair KeyOf(const Collider2D& a, const Collider2D& b) {
  const std::uint64_t x = a.handle().key(), y = b.handle().key();
  return x < y ? Pair{x, y} : Pair{y, x};
}

std::set<Pair>& contacts() {
  static std::set<Pair> c;
  return c;
}

struct Entry {
  Collider2D* collider;
  Bounds box;
  // Where it stands in the tree: the index among its siblings of each object from the top down,
  // then its index among its object's components. Sorted by this, entries are in tree order.
  std::vector<std::uint32_t> place;
};

// The place of a live collider whose object the tree walk of the active objects would reach
// (every object up to the top active and not waiting to be destroyed); false when it would not.
bool PlaceOf(const World& world, const Collider2D& collider, std::vector<std::uint32_t>& place) {
  place.clear();
  const GameObject& object = collider.gameObject();
  const auto& components = object.components();
  std::uint32_t index = 0;
  while (index < components.size() && components[index].get() != &collider) ++index;
  place.push_back(index);
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (!o->activeSelf() || o->destroyPending()) return false;
    const std::vector<GameObject*>& siblings = o->parent() ? o->parent()->transform().children() : world.roots();
    const auto at = std::find(siblings.begin(), siblings.end(), o);
    if (at == siblings.end()) return false;  // a staging object, outside the scene
    place.push_back(static_cast<std::uint32_t>(at - siblings.begin()));
  }
  std::reverse(place.begin(), place.end());
  return true;
}

void Tell(World& world, Handle objectHandle, Handle otherCollider) {
  GameObject* object = world.LookupObject(objectHandle);
  if (!object) return;
  std::vector<Handle> components;
  for (const auto& c : object->components()) components.push_back(c->handle());
  for (Handle h : components) {
    Component* c = world.LookupComponent(h);
    auto* other = static_cast<Collider2D*>(world.LookupComponent(otherCollider));
    if (!c || !other || c->destroyPending()) continue;
    world.Guard(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(*other); });
  }
}
}  // namespace

void RunTriggerContacts(World& world) {
  // The live colliders, which the world keeps listed: only a trigger meets anything, and most
  // screens have none, so their boxes and places need no reckoning.
  std::vector<Collider2D*> live;
  bool anyTrigger = false;
  for (const World::Listed& listed : world.liveColliders()) {
    auto* c = static_cast<Collider2D*>(world.LookupComponent(listed.handle));
    if (!c || !c->isActiveAndEnabled() || c->destroyPending()) continue;
    live.push_back(c);
    anyTrigger = anyTrigger || c->isTrigger;
  }
  std::vector<Entry> entries;
  if (anyTrigger) {
    entries.reserve(live.size());
    anyTrigger = false;
    for (Collider2D* c : live) {
      Entry e{c, {}, {}};
      if (!PlaceOf(world, *c, e.place)) continue;
      anyTrigger = anyTrigger || c->isTrigger;
      entries.push_back(std::move(e));
    }
  }
  if (!anyTrigger) {
    contacts().clear();
    return;
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.place < b.place; });
  for (Entry& e : entries) e.box = e.collider->bounds();
  // Sweep along x: only boxes whose x ranges overlap need a closer look.
  std::vector<std::size_t> byLeft(entries.size());
  for (std::size_t i = 0; i < byLeft.size(); ++i) byLeft[i] = i;
  std::sort(byLeft.begin(), byLeft.end(),
            [&](std::size_t a, std::size_t b) { return entries[a].box.min().x < entries[b].box.min().x; });
  std::vector<std::pair<std::size_t, std::size_t>> touching;  // entry indices, tree order
  for (std::size_t i = 0; i < byLeft.size(); ++i) {
    const Entry& a = entries[byLeft[i]];
    for (std::size_t j = i + 1; j < byLeft.size(); ++j) {
      const Entry& b = entries[byLeft[j]];
      if (b.box.min().x >= a.box.max().x) break;
      if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
      if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
      if (!a.box.Overlaps2D(b.box)) continue;
      touching.emplace_back(std::min(byLeft[i], byLeft[j]), std::max(byLeft[i], byLeft[j]));
    }
  }
  std::sort(touching.begin(), touching.end());

  std::set<Pair> now;
  std::vector<std::pair<Collider2D*, Collider2D*>> began;
  for (const auto& [i, j] : touching) {
    const Pair key = KeyOf(*entries[i].collider, *entries[j].collider);
    now.insert(key);
    if (!contacts().count(key)) began.emplace_back(entries[i].collider, entries[j].collider);
  }
  contacts() = std::move(now);
  // Handles, not pointers: a handler may destroy what the next one would be told about.
  std::vector<std::pair<Handle, Handle>> pending;
  for (auto [a, b] : began) {
    pending.emplace_back(a->gameObject().handle(), b->handle());
    pending.emplace_back(b->gameObject().handle(), a->handle());
  }
  for (const auto& [object, other] : pending) Tell(world, object, other);
}

void ResetTriggerContacts() { contacts().clear(); }

}  // namespace engine

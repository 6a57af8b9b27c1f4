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
};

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
  std::vector<Entry> entries;
  bool anyTrigger = false;
  world.WalkActive([&](GameObject& o) {
    for (Collider2D* c : o.GetComponents<Collider2D>())
      if (c->isActiveAndEnabled()) {
        entries.push_back({c, {}});
        anyTrigger = anyTrigger || c->isTrigger;
      }
    return true;
  });
  // Only a trigger meets anything: most screens have none, and their boxes need no reckoning.
  if (!anyTrigger) {
    contacts().clear();
    return;
  }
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

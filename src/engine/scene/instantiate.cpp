#include "engine/scene/instantiate.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/meta/remap.h"
#include "engine/object/class_info.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// A copied component with fields whose handles move to the copy.
struct CopyPair {
  Component* to;
  const std::vector<const FieldInfo*>* fields;  // its class's
};

GameObject* CloneTree(World& world, const GameObject& src, GameObject* parent, Remap& remap,
                      std::vector<CopyPair>& pairs) {
  GameObject* o = world.CreateObject(src.name, parent);
  o->tag = src.tag;
  o->SetActive(src.activeSelf());  // the staging parent is inactive, so nothing runs yet
  o->transform().localPosition = src.transform().localPosition;
  o->transform().localEulerAngles = src.transform().localEulerAngles;
  o->transform().localScale = src.transform().localScale;
  remap.AddObject(src.handle(), o->handle());
  o->ReserveComponents(src.components().size());
  for (const auto& c : src.components()) {
    if (c->destroyPending()) continue;
    const ClassInfo* info = c->classInfo();
    if (!info || !info->create) {
      Log::Error("copy of '" + src.Path() + "': " + c->className() + " is not registered and is left out");
      continue;
    }
    Component* copy = o->AddComponent(info->Make());
    copy->SetEnabled(c->enabled());
    remap.AddComponent(c->handle(), copy->handle());
    // The values now, while the original is at hand. Their handles move at once where the map
    // already has them (what is above this object or before it in the copy, the object itself and
    // its components so far), while the copy is still in the processor's caches; a component
    // with a handle the map does not have yet (a part of the subtree further on, or something
    // outside it) moves again once the map is whole. A handle moved once is no original's, so a
    // second move leaves it as it is.
    const std::vector<const FieldInfo*>& fields = info->AllFields();
    for (const FieldInfo* f : fields) f->assign(*c, *copy);
    const std::size_t unmapped = remap.unmapped();
    for (const FieldInfo* f : fields)
      if (f->move) f->move(*copy, remap);
    if (remap.unmapped() != unmapped) pairs.push_back({copy, &fields});
  }
  // Nothing runs while the copy is made (the staging parent is inactive), so the original's
  // child list stays as it is; it is walked by position all the same.
  const std::vector<GameObject*>& children = src.transform().children();
  o->transform().ReserveChildren(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) CloneTree(world, *children[i], o, remap, pairs);
  return o;
}

// The slots an original's subtree held at its last copy, by the original's handle: a screen
// copied again and again (the menus show a fresh copy each time) has its map sized once, where
// a walk of the original beforehand to size it would read every object of a large screen
// twice. It is only a size: a subtree that changed since gets a map that grows as it goes.
struct Spans {
  Remap::Span objects, components;
};
constexpr std::size_t kSpansKept = 64;  // forgotten all together beyond this many originals
// Those of the running world only: another world's handles name other objects.
std::unordered_map<std::uint64_t, Spans>& KnownSpans(const World& world) {
  static auto* known = new std::unordered_map<std::uint64_t, Spans>;
  static std::uint64_t knownWorld = 0;
  if (knownWorld != world.serial()) {
    known->clear();
    knownWorld = world.serial();
  }
  return *known;
}

// The map kept between copies with its memory. Nothing runs while a map is in use, so one is
// enough; a copy that finds none makes its own.
std::unique_ptr<Remap>& SpareMap() {
  static auto* spare = new std::unique_ptr<Remap>;
  return *spare;
}

GameObject* Copy(const GameObject& original, Transform* parent, const Vec3* position, const Vec3* euler) {
  World& world = World::Current();
  GameObject* staging = world.CreateDetached("(copying)");
  std::unique_ptr<Remap> remap = std::move(SpareMap());
  if (!remap) remap = std::make_unique<Remap>();
  auto& known = KnownSpans(world);
  const std::uint64_t key = original.handle().key();
  if (auto it = known.find(key); it != known.end()) remap->Reserve(it->second.objects, it->second.components);
  std::vector<CopyPair> pairs;
  GameObject* root = CloneTree(world, original, staging, *remap, pairs);
  for (const CopyPair& p : pairs)
    for (const FieldInfo* f : *p.fields)
      if (f->move) f->move(*p.to, *remap);
  if (known.size() >= kSpansKept && !known.contains(key)) known.clear();
  known[key] = {remap->objectSpan(), remap->componentSpan()};
  remap->Clear();
  SpareMap() = std::move(remap);
  root->name += "(Clone)";
  if (position) {
    root->transform().localPosition = parent ? parent->InverseTransformPoint(*position) : *position;
    root->transform().localEulerAngles = parent ? *euler - parent->eulerAngles() : *euler;
  }
  world.AttachBatch({root}, parent);
  world.DestroyImmediate(staging);
  return world.LookupObject(root->handle()) ? root : nullptr;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return Copy(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, Vec3 position, Vec3 eulerAngles, Transform* parent) {
  return Copy(original, parent, &position, &eulerAngles);
}

}  // namespace engine

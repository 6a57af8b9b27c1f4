/*
 * Runs the scene: it owns the objects, hands out handles, calls life-cycle steps and drives each
 * frame. Slots map a handle to its object or component, while the tree itself links plain
 * pointers. Component code called through Guard may create, move or destroy things, so the walks
 * here remember handles and look them up again after each step. Destroy only marks and queues;
 * RunEndOfFrame does the freeing. Step fixes the order of phases that the rest relies on.
 */
#include "engine/object/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/object/class_info.h"
#include "engine/platform/log.h"

namespace engine {
namespace {
// The world that weak references resolve against; while it is null they all read as none.
World* g_current = nullptr;

std::string Demangle(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && out ? out : name;
  // The demangler allocates its result with malloc, so it is released with free, which also
  // accepts the null of a failed call.
  std::free(out);
  return result;
}
}  // namespace

namespace detail {
GameObject* LookupObject(Handle h) { return g_current ? g_current->LookupObject(h) : nullptr; }
Component* LookupComponent(Handle h) { return g_current ? g_current->LookupComponent(h) : nullptr; }
Handle HandleOf(const GameObject* o) { return o->handle(); }
Handle HandleOf(const Component* c) { return c->handle(); }
void ThrowNoneRef(const char* typeName) {
  std::string name = Demangle(typeName);
  // Drops the namespaces for the message: "engine::Collider2D" becomes "Collider2D".
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  throw SceneContentError("reference to " + name + " is none");
}
std::string TypeName(const std::type_info& t) { return Demangle(t.name()); }
}  // namespace detail

World::World() {
  if (g_current) throw std::logic_error("a world is already running");
  g_current = this;
  static std::uint64_t lastSerial = 0;
  serial_ = ++lastSerial;
  objectSlots_.resize(1);  // slot 0 is none
  componentSlots_.resize(1);
  // Runs parallel to objectSlots_: the same index names the slot and the owning pointer, so both
  // must grow together.
  owned_.resize(1);
  Clock() = GameTime{};
}

World::~World() {
  shuttingDown_ = true;
  // Reaches only objects under the roots; the loop after it frees the staging objects, each of
  // which leaves detached_ through Unlink in DestroyTree. g_current is cleared last because
  // destroy steps may still follow references.
  DestroyAll(true);
  while (!detached_.empty()) DestroyImmediate(detached_.back());
  scheduler_.Clear();
  sequences_.Clear();
  hooks_.clear();
  g_current = nullptr;
}

World& World::Current() {
  if (!g_current) throw std::logic_error("no world is running");
  return *g_current;
}
World* World::CurrentOrNull() { return g_current; }

// --- slots -----------------------------------------------------------------------------------

Handle World::AllocObject(GameObject* o) {
  std::uint32_t index;
  // A reused slot keeps the generation raised when its last object was destroyed, which is what
  // tells the new handle from old ones.
  if (!freeObjectSlots_.empty()) {
    index = freeObjectSlots_.back();
    freeObjectSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(objectSlots_.size());
    objectSlots_.push_back({});
    owned_.emplace_back();
  }
  objectSlots_[index].item = o;
  return {index, objectSlots_[index].generation};
}

// The slot only points at the component; the owning pointer is in the object's components_.
Handle World::AllocComponent(Component* c) {
  std::uint32_t index;
  if (!freeComponentSlots_.empty()) {
    index = freeComponentSlots_.back();
    freeComponentSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(componentSlots_.size());
    componentSlots_.push_back({});
  }
  componentSlots_[index].item = c;
  return {index, componentSlots_[index].generation};
}

// If slot 5 held generation 0 and was freed, its generation is now 1: the old handle {5, 0} gives
// null, even when a new object lives there as {5, 1}.
GameObject* World::LookupObject(Handle h) const {
  if (h.index == 0 || h.index >= objectSlots_.size()) return nullptr;
  const auto& s = objectSlots_[h.index];
  return s.generation == h.generation ? s.item : nullptr;
}

Component* World::LookupComponent(Handle h) const {
  if (h.index == 0 || h.index >= componentSlots_.size()) return nullptr;
  const auto& s = componentSlots_[h.index];
  return s.generation == h.generation ? s.item : nullptr;
}

// Climbs the parents because Destroy marks only the object it is given, not the tree below it.
bool World::DestroyPending(const Component& c) {
  if (c.destroyPending()) return true;
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    if (o->destroyPending()) return true;
  return false;
}

// --- objects ---------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  // The constructor is private and open to World as a friend, which make_unique could not use.
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this));
  GameObject* o = owned.get();
  o->name = std::move(name);
  o->handle_ = AllocObject(o);
  owned_[o->handle_.index] = std::move(owned);
  Link(o, parent ? &parent->transform() : nullptr);
  return o;  // a new object has no components, so there is nothing to activate yet
}

GameObject* World::CreateDetached(std::string name) {
  GameObject* o = CreateObject(std::move(name));
  // With its own switch off, the object stays inactive even once it is linked into the scene,
  // until something switches it on.
  o->activeSelf_ = false;
  HierarchyChanged(*o);
  Unlink(o);
  detached_.push_back(o);
  return o;
}

// Changes only the list and the parent pointer; running activation steps is left to the caller.
void World::Link(GameObject* o, Transform* parent, int index) {
  auto& list = parent ? parent->children_ : roots_;
  // An index out of range, negative ones included, means the end of the list; SetAsLastSibling
  // relies on this.
  if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
  list.insert(list.begin() + index, o);
  o->transform_.parent_ = parent;
  HierarchyChanged(*o);
}

// Leaves the object in no list at all, so the caller must link it again, note it as detached or
// free it.
void World::Unlink(GameObject* o) {
  auto& list = o->transform_.parent_ ? o->transform_.parent_->children_ : roots_;
  auto it = std::find(list.begin(), list.end(), o);
  if (it != list.end()) {
    list.erase(it);
  } else {
    std::erase(detached_, o);
  }
  o->transform_.parent_ = nullptr;
  HierarchyChanged(*o);
}

void World::HierarchyChanged(GameObject& o) {
  // Only the object's own answer depends on its switch and its place when nothing is under it.
  if (o.transform_.children_.empty()) {
    o.activeMemo_ = 0;
    return;
  }
  // Outdates every kept answer at once without visiting the objects below; a step of two keeps the
  // lowest bit free for the answer.
  hierarchyStamp_ += 2;
  if (hierarchyStamp_ != 0) return;
  // Once in two thousand million changes the stamp comes round again: the answers objects keep
  // are forgotten, so none can be taken for a new one.
  for (const auto& kept : owned_)
    if (kept) kept->activeMemo_ = 0;
  // Restarts at 2, since 0 in a memo stands for not known.
  hierarchyStamp_ = 2;
}

// Links the whole batch before activating any of it, so the first object's Awake already finds the
// others in place.
void World::AttachBatch(const std::vector<GameObject*>& objects, Transform* parent) {
  for (GameObject* o : objects) {
    Unlink(o);
    Link(o, parent);
  }
  for (GameObject* o : objects) {
    Handle h = o->handle();
    if (GameObject* live = LookupObject(h); live && live->activeInHierarchy()) Activated(*live);
  }
}

void World::RegisterComponent(GameObject& owner, Component* c) {
  c->owner_ = &owner;
  c->handle_ = AllocComponent(c);
  // Numbers only grow and are not reused, so they give a stable creation order by which the live
  // lists are sorted.
  c->order_ = nextOrder_++;
  // The typed AddComponent has already settled this at compile time; only a component made another
  // way still has -1 here.
  if (c->updates_ < 0) {
    // Made from its class's entry (scene files, copies); an unregistered class may have a step.
    const ClassInfo* info = c->classInfo();
    c->updates_ = !info || info->hasUpdate ? 1 : 0;
  }
}

namespace {
// Binary search for the first entry whose order is not below the given one. It needs the list
// sorted, which is why gaps keep their order number.
auto FindListed(std::vector<World::Listed>& list, std::uint64_t order) {
  return std::lower_bound(list.begin(), list.end(), order,
                          [](const World::Listed& l, std::uint64_t o) { return l.order < o; });
}
}  // namespace

// A component that stops being live leaves a gap (handle none) in its list instead of closing
// it up: a screen's copy going away would otherwise shift the rest of the list once for each of
// its components. The gaps are closed up together once they are half the list.
void World::List(Component& c) {
  const auto add = [&c](ListedSet& set) {
    auto it = FindListed(set.list, c.order_);
    if (it != set.list.end() && it->order == c.order_) {
      // Enabled again before its gap was closed up: it takes its old entry back. An entry that
      // still has its handle is left alone, so listing twice adds nothing.
      if (!it->handle) {
        it->handle = c.handle_;
        --set.gaps;
      }
      return;
    }
    // An older component enabled late goes in at its creation place, not at the end.
    set.list.insert(it, Listed{c.order_, c.handle_});
  };
  if (c.updates_ > 0) {
    add(updating_);
    // Tells a running RunUpdates that its position in the list may be off.
    ++updatingChanges_;
  }
  if (c.collider_) add(colliders_);
}

void World::Unlist(Component& c) {
  const auto drop = [&c](ListedSet& set) {
    auto it = FindListed(set.list, c.order_);
    if (it == set.list.end() || it->order != c.order_ || !it->handle) return;
    it->handle = {};
    // Both conditions must hold: a list of 40 is closed up at its 33rd gap, a list of 70 only at
    // its 36th. Short lists are thus not rebuilt for a few gaps.
    if (++set.gaps > 32 && set.gaps * 2 > set.list.size()) {
      std::erase_if(set.list, [](const Listed& l) { return !l.handle; });
      set.gaps = 0;
    }
  };
  if (c.updates_ > 0) {
    drop(updating_);
    ++updatingChanges_;
  }
  if (c.collider_) drop(colliders_);
}

// A stretch of handles on the world's scratch stack, given back when it goes: the life-cycle
// walks take their snapshots of component and child lists there instead of a list each, and a
// step they run may walk again above them.
class World::Snapshot {
 public:
  // Starts at the present top of the stack. Snapshots must end in the reverse order of their
  // making, which nested scopes ensure.
  explicit Snapshot(std::vector<Handle>& stack) : stack_(stack), begin_(stack.size()) {}
  ~Snapshot() { stack_.resize(begin_); }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  void Components(const GameObject& o) {
    for (const auto& c : o.components_) stack_.push_back(c->handle());
    end_ = stack_.size();
  }
  void Children(const GameObject& o) {
    for (const GameObject* child : o.transform_.children_) stack_.push_back(child->handle());
    end_ = stack_.size();
  }
  std::size_t size() const { return end_ - begin_; }
  // By position, as the stack may move while a step runs.
  Handle operator[](std::size_t i) const { return stack_[begin_ + i]; }

 private:
  std::vector<Handle>& stack_;
  std::size_t begin_;
  std::size_t end_ = begin_;
};

// Expects an object that is active in the hierarchy. Its own components wake and enable first, in
// list order, then its children, so a child's steps find the parent's components awake.
void World::Activated(GameObject& o) {
  const Handle self = o.handle();
  {
    Snapshot comps(scratch_);
    comps.Components(o);
    for (std::size_t i = 0; i < comps.size(); ++i) {
      const Handle h = comps[i];
      Component* c = LookupComponent(h);
      if (!c || c->destroyPending_) continue;
      GameObject* owner = LookupObject(self);
      if (!owner || !owner->activeInHierarchy()) return;  // a step switched it off again
      if (!c->awoken_) {
        // Set before the call, so that a walk started from within Awake does not run it a second
        // time.
        c->awoken_ = true;
        Guard(c, "Awake", [c] { c->Awake(); });
      }
      // Awake may have destroyed the component or its object, or enabled it through a nested walk,
      // so everything is looked up and tested again.
      c = LookupComponent(h);
      owner = LookupObject(self);
      if (c && owner && c->enabled_ && !c->live_ && owner->activeInHierarchy()) EnableComponent(*c);
    }
  }
  GameObject* owner = LookupObject(self);
  if (!owner) return;
  // Taken after the component steps, so children they attached are included.
  Snapshot children(scratch_);
  children.Children(*owner);
  for (std::size_t i = 0; i < children.size(); ++i) {
    GameObject* child = LookupObject(children[i]);
    owner = LookupObject(self);
    // A step of an earlier sibling may have moved this child elsewhere or switched the parent off.
    // A child whose own switch is off waits for its own SetActive.
    if (child && owner && child->activeSelf_ && owner->activeInHierarchy() && child->parent() == owner)
      Activated(*child);
  }
}

void World::Deactivated(GameObject& o) {
  const Handle self = o.handle();
  {
    Snapshot comps(scratch_);
    comps.Components(o);
    for (std::size_t i = 0; i < comps.size(); ++i) {
      const Handle h = comps[i];
      Component* c = LookupComponent(h);
      if (!c) continue;
      // Sequences stop also for components that are not live. Steps in the scheduler are not
      // cancelled here; DestroyComponentNow does that.
      sequences_.StopOwner(h.key());
      if (c->live_) DisableComponent(*c);
    }
  }
  GameObject* owner = LookupObject(self);
  if (!owner) return;
  Snapshot children(scratch_);
  children.Children(*owner);
  for (std::size_t i = 0; i < children.size(); ++i) {
    GameObject* child = LookupObject(children[i]);
    // A child with its own switch off was already inactive, and so was all below it.
    if (child && child->activeSelf_) Deactivated(*child);
  }
}

void World::EnableComponent(Component& c) {
  // Marked live and listed before OnEnable, so a nested walk from that step does not enable it
  // again.
  c.live_ = true;
  List(c);
  Guard(&c, "OnEnable", [&c] { c.OnEnable(); });
  // Start is only queued, for RunStarts. A component switched off and on before then is queued
  // twice; started_ makes the second entry do nothing.
  if (!c.started_) pendingStart_.push_back(c.handle());
}

void World::DisableComponent(Component& c) {
  // Cleared first, so that a walk begun in OnDisable does not disable it again.
  c.live_ = false;
  Unlist(c);
  Guard(&c, "OnDisable", [&c] { c.OnDisable(); });
}

// Until the end of the frame the object stays in the tree and its components keep running. Null
// and repeated calls do nothing.
void World::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  pendingDestroyObjects_.push_back(object->handle());
}

void World::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  pendingDestroyComponents_.push_back(component->handle());
}

void World::DestroyImmediate(GameObject* object) {
  if (!object) return;
  DestroyTree(object);
}

void World::DestroyAll(bool includePersistent) {
  // Handles are copied first because destroying a root changes roots_, and a destroy step may take
  // another victim with it.
  std::vector<Handle> victims;
  for (GameObject* o : roots_)
    if (includePersistent || !o->persistent_) victims.push_back(o->handle());
  for (Handle h : victims)
    if (GameObject* o = LookupObject(h)) DestroyTree(o);
}

// Runs the closing steps and gives up the slot, but does not free the memory: RunEndOfFrame erases
// the component from its owner's list, and DestroyTree frees it with the object. OnDestroy runs
// only if Awake was run.
void World::DestroyComponentNow(Component* c) {
  const Handle h = c->handle();
  c->destroyPending_ = true;
  if (c->live_) DisableComponent(*c);
  if (LookupComponent(h) && c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
  // Comes after OnDestroy, so whatever that step scheduled is dropped too.
  scheduler_.CancelOwner(h.key());
  sequences_.StopOwner(h.key());
  // A step above may already have destroyed it; going on would put the slot on the free list twice
  // and hand it to two components.
  if (!LookupComponent(h)) return;
  Unlist(*c);  // its disable step may have enabled it again
  componentSlots_[h.index].item = nullptr;
  // From here on every handle to it reads as none.
  ++componentSlots_[h.index].generation;
  freeComponentSlots_.push_back(h.index);
}

// Works from the bottom up: children first, then this object's components, then the object. Each
// stage looks the object up again, since a destroy step may already have removed it.
void World::DestroyTree(GameObject* o) {
  const Handle self = o->handle();
  o->destroyPending_ = true;
  {
    Snapshot children(scratch_);
    children.Children(*o);
    for (std::size_t i = 0; i < children.size(); ++i)
      if (GameObject* child = LookupObject(children[i])) DestroyTree(child);
  }
  o = LookupObject(self);
  if (!o) return;
  {
    Snapshot comps(scratch_);
    comps.Components(*o);
    for (std::size_t i = 0; i < comps.size(); ++i)
      if (Component* c = LookupComponent(comps[i])) DestroyComponentNow(c);
  }
  o = LookupObject(self);
  if (!o) return;
  // Anything a destroy step attached meanwhile goes too.
  while (!o->transform_.children_.empty()) DestroyTree(o->transform_.children_.back());
  // Also takes a staging object out of detached_.
  Unlink(o);
  objectSlots_[self.index].item = nullptr;
  ++objectSlots_[self.index].generation;
  freeObjectSlots_.push_back(self.index);
  // Frees the object with its components last, when their handles already read as none to anything
  // a destructor looks up.
  owned_[self.index].reset();
}

// --- search ----------------------------------------------------------------------------------

void World::WalkActive(const std::function<bool(GameObject&)>& fn) const {
  std::function<bool(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeSelf_ || o.destroyPending_) return true;
    if (!fn(o)) return false;
    for (GameObject* child : o.transform_.children_)
      if (!walk(*child)) return false;
    return true;
  };
  for (GameObject* root : roots_)
    if (!walk(*root)) return;
}

// Visits inactive objects and those waiting to be destroyed too, but no staging objects, which are
// not under the roots.
void World::WalkAll(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    fn(o);
    for (GameObject* child : o.transform_.children_) walk(*child);
  };
  for (GameObject* root : roots_) walk(*root);
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  WalkActive([&](GameObject& o) {
    if (o.tag == tag) found = &o;
    // False once something is found, which ends the walk at the first match in depth-first order.
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  WalkActive([&](GameObject& o) {
    if (o.tag == tag) out.push_back(&o);
    return true;
  });
  return out;
}

GameObject* World::Find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* root : roots_) {
    // Roots may share a name: for "UI/Panel", each root named UI is tried until one has a Panel.
    if (root->name != first) continue;
    if (slash == std::string_view::npos) return root;
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// --- frames ----------------------------------------------------------------------------------

void World::Guard(const Component* component, std::string_view operation, const std::function<void()>& fn) {
  // A failure ends only this one step: it is logged, and the caller goes on with the next
  // component.
  try {
    fn();
  } catch (const std::exception& e) {
    std::string who = component ? component->className() : std::string("engine");
    std::string where;
    // The path is added only while the component's handle still resolves, as the step may have
    // destroyed it before failing.
    if (component && LookupComponent(component->handle())) where = " on '" + component->gameObject().Path() + "'";
    Log::Error(who + "." + std::string(operation) + where + ": " + e.what());
  } catch (...) {
    Log::Error(std::string(component ? component->className() : "engine") + "." + std::string(operation) +
               ": unknown failure");
  }
}

int World::AddHook(FramePhase phase, std::function<void()> fn) {
  hooks_.push_back({nextHookId_, phase, std::move(fn)});
  return nextHookId_++;
}

void World::RemoveHook(int id) {
  std::erase_if(hooks_, [&](const Hook& h) { return h.id == id; });
}

void World::AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

void World::RunHooks(FramePhase phase) {
  // Copied first, because a hook may add or remove hooks. One removed by an earlier hook of the
  // same phase therefore still runs this time.
  std::vector<std::function<void()>> due;
  for (const Hook& h : hooks_)
    if (h.phase == phase) due.push_back(h.fn);
  for (auto& fn : due) Guard(nullptr, "frame hook", fn);
}

void World::RunStarts() {
  // Components enabled by a start step start in the same frame, before any per-frame step.
  for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
    std::vector<Handle> batch;
    // Emptied before the steps run, so what they enable goes into the next round. The limit of 64
    // rounds stops an endless chain; the rest stays queued for the next frame.
    batch.swap(pendingStart_);
    for (Handle h : batch) {
      Component* c = LookupComponent(h);
      // A component disabled since it was queued is dropped here; EnableComponent queues it again
      // later.
      if (!c || !c->live_ || c->started_) continue;
      c->started_ = true;
      Guard(c, "Start", [c] { c->Start(); });
    }
  }
}

void World::RunUpdates() {
  // Creation order; components made during these steps wait for the next frame. A step may
  // enable or disable others: those later in the order then run or not in this frame.
  const std::uint64_t end = nextOrder_;
  std::uint64_t last = 0;
  std::size_t i = 0;
  std::uint64_t seen = updatingChanges_;
  for (;;) {
    if (seen != updatingChanges_) {
      seen = updatingChanges_;
      // Finds its place again by creation order. With 3, 5, 8 listed and 5 just run, enabling 4
      // makes it 3, 4, 5, 8; searching for 6 leads on to 8, so 5 is not repeated and 4 waits for
      // the next frame.
      i = static_cast<std::size_t>(FindListed(updating_.list, last + 1) - updating_.list.begin());
    }
    if (i >= updating_.list.size() || updating_.list[i].order >= end) break;
    const Listed at = updating_.list[i++];
    if (!at.handle) continue;
    last = at.order;
    Component* c = LookupComponent(at.handle);
    // One first enabled during these steps has not had its Start, so it waits for the next frame.
    if (!c || !c->live_ || !c->started_) continue;
    Guard(c, "Update", [c] { c->Update(); });
  }
}

void World::RunTimed() {
  scheduler_.RunDue(Clock().time, [](const ScheduledStep& step) { step.run(); });
  sequences_.Run(Clock().time, Clock().unscaledTime, Clock().frameCount,
                 [this](OwnerKey owner, const std::function<void()>& act) {
                   // Undoes Handle::key(): the upper 32 bits are the index, the lower ones the
                   // generation.
                   Handle h{static_cast<std::uint32_t>(owner >> 32), static_cast<std::uint32_t>(owner)};
                   Component* c = LookupComponent(h);
                   // Skips actions whose owner is gone, or is marked for destruction itself or
                   // through a parent.
                   if (!c || DestroyPending(*c)) return;
                   Guard(c, "sequence", act);
                 });
}

void World::RunEndOfFrame() {
  // Destroy steps may queue more to destroy, so it repeats, at most 64 times; what remains waits
  // for the next frame.
  for (int round = 0; round < 64; ++round) {
    if (pendingDestroyObjects_.empty() && pendingDestroyComponents_.empty()) break;
    std::vector<Handle> comps;
    comps.swap(pendingDestroyComponents_);
    for (Handle h : comps)
      if (Component* c = LookupComponent(h)) {
        // Read before the component ends, since its owner's list is where the memory is then
        // freed.
        GameObject* owner = &c->gameObject();
        DestroyComponentNow(c);
        std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      }
    std::vector<Handle> objects;
    objects.swap(pendingDestroyObjects_);
    for (Handle h : objects)
      if (GameObject* o = LookupObject(h)) DestroyTree(o);
  }
  std::vector<std::function<void()>> due;
  // Swapped out, so a function that calls AtEndOfFrame again is run next frame rather than in this
  // loop.
  due.swap(endOfFrame_);
  for (auto& fn : due) Guard(nullptr, "end of frame", fn);
}

// Time moves first, so every phase reads the new frame's clock. Starts precede updates, and
// destruction precedes drawing, so what was destroyed in this frame is gone from the tree when the
// draw hooks run.
void World::Step(float seconds) {
  Clock().Advance(seconds);
  RunHooks(FramePhase::Input);
  RunHooks(FramePhase::Pointer);
  RunStarts();
  RunUpdates();
  RunHooks(FramePhase::LateUpdate);
  RunTimed();
  RunHooks(FramePhase::Triggers);
  RunEndOfFrame();
  RunHooks(FramePhase::Draw);
  RunHooks(FramePhase::AfterDraw);
}

void World::AdvanceFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

void World::AdvanceSeconds(double seconds, float frameSeconds) {
  // The small allowance keeps a rounded sum that ends a hair short from costing one more frame.
  // The loop ends only if each step moves the unscaled time forward.
  const double end = Clock().unscaledTime + seconds - 1e-9;
  while (Clock().unscaledTime < end) Step(frameSeconds);
}

}  // namespace engine

#pragma once
// World: every live object and component, their life-cycle, game time, timed steps and the frame
// loop. One world runs at a time; handles and singletons look objects up in it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/time/game_time.h"
#include "engine/time/scheduler.h"
#include "engine/time/sequence.h"

namespace engine {

// Points in the frame where other engine folders hook in, in frame order.
enum class FramePhase { Input, Pointer, LateUpdate, Triggers, Draw, AfterDraw, Count };

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The running world; throws if there is none.
  static World& Current();
  static World* CurrentOrNull();
  // Unique for every world made in this process (a new world may reuse an old one's address).
  std::uint64_t serial() const { return serial_; }

  // --- objects --------------------------------------------------------------------------------
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; children go before parents.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys at once, running destroy steps (used for scene unloads and shutdown).
  void DestroyImmediate(GameObject* object);
  // Destroys every top-level object; persistent ones too when asked.
  void DestroyAll(bool includePersistent);

  const std::vector<GameObject*>& roots() const { return roots_; }
  // Active objects only, in tree order.
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    WalkActive([&](GameObject& o) {
      if (!found) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    WalkActive([&](GameObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // A top-level path "Root/Child/..." among every object, active or not.
  GameObject* Find(std::string_view path) const;
  // Calls fn for every object active in the hierarchy, parents first, until fn returns false.
  void WalkActive(const std::function<bool(GameObject&)>& fn) const;
  // Every object, active or not, parents first.
  void WalkAll(const std::function<void(GameObject&)>& fn) const;

  // --- frames ---------------------------------------------------------------------------------
  // One frame of `seconds` real time (scaled by the time scale for game time).
  void Step(float seconds);
  void AdvanceFrames(int frames, float frameSeconds = 1.0f / 60.0f);
  // Runs whole frames until at least `seconds` of real time have passed.
  void AdvanceSeconds(double seconds, float frameSeconds = 1.0f / 60.0f);

  GameTime& time() { return Clock(); }
  Scheduler& scheduler() { return scheduler_; }
  SequenceRunner& sequences() { return sequences_; }

  // Hooks run at a point of every frame; returns an id for RemoveHook.
  int AddHook(FramePhase phase, std::function<void()> fn);
  void RemoveHook(int id);
  // Runs once at the end of this frame, after the destroys (scene loads use it).
  void AtEndOfFrame(std::function<void()> fn);

  // Runs fn; any exception is logged as one error line naming the class, the operation and the
  // cause, and the frame goes on.
  void Guard(const Component* component, std::string_view operation, const std::function<void()>& fn);

  // --- used by the engine folders -------------------------------------------------------------
  GameObject* LookupObject(Handle h) const;
  Component* LookupComponent(Handle h) const;
  // The component, its object or a parent of it is to be destroyed at the end of this frame: its
  // timed steps and sequences no longer run.
  static bool DestroyPending(const Component& c);
  // Attaches top-level objects made inactive elsewhere (scene loads, copies) and then runs their
  // activation steps, so that every object of the batch can already find the others.
  void AttachBatch(const std::vector<GameObject*>& objects, Transform* parent);
  // Makes an object that is not yet part of the scene (a staging parent for loads and copies).
  GameObject* CreateDetached(std::string name);
  // A live component in one of the world's lists, with its creation sequence.
  struct Listed {
    std::uint64_t order;
    Handle handle;
  };
  // The colliders (Collider2D) enabled on active objects now, in creation order. Their objects
  // may be waiting to be destroyed, and an entry may be a gap (handle none) left by one that
  // stopped being live.
  const std::vector<Listed>& liveColliders() const { return colliders_.list; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  template <class T>
  struct Slot {
    T* item = nullptr;
    std::uint32_t generation = 1;
  };
  Handle AllocObject(GameObject* o);
  Handle AllocComponent(Component* c);
  void RegisterComponent(GameObject& owner, Component* c);
  void Activated(GameObject& o);    // o became active in the hierarchy
  void Deactivated(GameObject& o);  // o stopped being active in the hierarchy
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void DestroyTree(GameObject* o);
  void DestroyComponentNow(Component* c);
  void RunStarts();
  void RunUpdates();
  void RunTimed();
  void RunEndOfFrame();
  void RunHooks(FramePhase phase);
  void Unlink(GameObject* o);
  void Link(GameObject* o, Transform* parent, int index = -1);
  void List(Component& c);  // c became live
  // `o` was switched, or linked into or out of a child list: the answers to whether it and the
  // objects under it are active in the hierarchy must be found again (only its own when it has
  // no children, as when a copy or a scene adds its objects one by one).
  void HierarchyChanged(GameObject& o);
  void Unlist(Component& c);  // c stopped being live or is going

  std::vector<Slot<GameObject>> objectSlots_;
  std::vector<std::uint32_t> freeObjectSlots_;
  std::vector<Slot<Component>> componentSlots_;
  std::vector<std::uint32_t> freeComponentSlots_;
  std::vector<std::unique_ptr<GameObject>> owned_;  // index = slot index
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> detached_;  // staging objects, not part of the scene
  std::uint32_t hierarchyStamp_ = 2;   // even and never 0: see GameObject::activeMemo_
  std::uint64_t nextOrder_ = 1;        // creation sequence of the next component
  // Live components with a per-frame step of their own, and live colliders, by creation order.
  struct ListedSet {
    std::vector<Listed> list;
    std::size_t gaps = 0;  // entries whose component is no longer live (handle none)
  };
  ListedSet updating_;
  ListedSet colliders_;
  std::uint64_t updatingChanges_ = 0;  // counts changes to updating_, for the loop walking it
  class Snapshot;
  std::vector<Handle> scratch_;  // the life-cycle walks' snapshots (Snapshot)
  std::vector<Handle> pendingStart_;
  std::vector<Handle> pendingDestroyObjects_;
  std::vector<Handle> pendingDestroyComponents_;
  std::vector<std::function<void()>> endOfFrame_;
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  Scheduler scheduler_;
  SequenceRunner sequences_;
  bool shuttingDown_ = false;
  std::uint64_t serial_ = 0;
};

}  // namespace engine

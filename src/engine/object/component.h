#pragma once
// Component: the base of everything attached to a scene object. The engine calls its life-cycle
// steps; timed steps and sequences it starts belong to it and end with it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/object/block_pool.h"
#include "engine/object/handle.h"
#include "engine/time/sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct PointerEvent;
struct ClassInfo;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  // Components of every class live in the block pool (block_pool.h); the virtual destructor
  // hands the class's own size back.
  static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { PoolFree(block, bytes); }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Handle handle() const { return handle_; }

  // The component's own switch (the object must also be active for it to run).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const { return live_; }
  bool destroyPending() const { return destroyPending_; }

  // Life-cycle steps, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Trigger contacts: the other collider began to overlap one of this object's colliders.
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  // Pointer events that reach this object (see the input folder).
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

  // Timed steps: schedule one of this class's registered operations by name.
  void Invoke(std::string_view operation, float delaySeconds);
  // The same, for a step of this component's own code that no scene or script needs to name:
  // `step` runs once after `delaySeconds`, in the same queue and under the same rules as the
  // named steps, and `key` stands for it in CancelInvoke, IsInvoking and error lines.
  template <class C>
  void After(std::string_view key, float delaySeconds, void (C::*step)()) {
    static_assert(std::is_base_of_v<Component, C>, "After runs a step of the component itself");
    After(key, delaySeconds, [step](Component& c) { (static_cast<C&>(c).*step)(); });
  }
  void After(std::string_view key, float delaySeconds, std::function<void(Component&)> step);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  bool IsInvoking(std::string_view operation) const;
  bool IsInvoking() const;

  // Timed sequences; they stop when this object is deactivated or destroyed.
  int StartSequence(Sequence sequence);
  void StopSequence(int id);
  void StopAllSequences();

  const ClassInfo* classInfo() const;
  std::string className() const;

  template <class T>
  T* GetComponent() const;

 private:
  friend class World;
  friend class GameObject;
  friend class Collider2D;
  friend struct ClassInfo;
  GameObject* owner_ = nullptr;
  // Its class's entry, looked up once: every copy and timed step asks for it.
  mutable const ClassInfo* info_ = nullptr;
  Handle handle_;
  std::uint64_t order_ = 0;   // creation sequence: per-frame steps run in this order
  signed char updates_ = -1;  // has a per-frame step of its own: 1 yes, 0 no, -1 not known yet
  bool collider_ = false;     // a Collider2D: the world lists it while it is live
  bool enabled_ = true;       // own switch
  bool live_ = false;         // enable step ran and disable step has not
  bool awoken_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
};

namespace detail {
// Whether T, or a class between it and Component, has a per-frame step of its own. A step the
// caller cannot see (not public) counts as one.
template <class T>
constexpr bool HasOwnUpdate() {
  if constexpr (requires { &T::Update; }) {
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  } else {
    return true;
  }
}
}  // namespace detail

}  // namespace engine

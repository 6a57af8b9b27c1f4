/*
 * Keeps a handle instead of a pointer and looks it up at each use, so a destroyed target reads as
 * null. The lookups are only declared here and answered by the running world, which spares this
 * header the full object types. A reference owns nothing and does not keep its target alive.
 */
#pragma once
// Ref<T>: the weak reference a component keeps to a scene object or to a component.
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/object/handle.h"

namespace engine {

class GameObject;
class Component;

namespace detail {
GameObject* LookupObject(Handle h);
Component* LookupComponent(Handle h);
Handle HandleOf(const GameObject* o);
Handle HandleOf(const Component* c);
[[noreturn]] void ThrowNoneRef(const char* typeName);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                                     // NOLINT
  Ref(T* target) : handle_(target ? detail::HandleOf(target) : Handle{}) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : handle_(other.handle()) {}  // NOLINT

  T* get() const {
    if (!handle_) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return detail::LookupObject(handle_);
    } else {
      // The cast is not checked at run time, so a handle given to FromHandle must belong to a T.
      return static_cast<T*>(detail::LookupComponent(handle_));
    }
  }
  // Using a none reference is a scene-content error.
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* p = get();
    if (!p) detail::ThrowNoneRef(typeid(T).name());
    return *p;
  }
  explicit operator bool() const { return get() != nullptr; }
  // Compares what the handles resolve to: references to two different destroyed objects are equal,
  // and both equal null.
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  Handle handle() const { return handle_; }
  static Ref FromHandle(Handle h) {
    Ref r;
    r.handle_ = h;
    return r;
  }

 private:
  Handle handle_;
};

}  // namespace engine

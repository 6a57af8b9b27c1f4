/*
 * Builds type-erased descriptions of component classes: each field or method becomes lambdas that
 * take a plain Component, cast it down to T and apply the member pointer. The Class constructor
 * obtains the ClassInfo, and the chained calls fill it only if the type was not registered before.
 * The load lambdas pass JSON on to the FieldTraits of the field's type, while the method entries
 * are what events call by name. Enum hands its value names to a separate registry.
 */
#pragma once
// Class<T>: registers a component class once, outside its body, with its scene-settable fields
// and its public operations:
//   Class<MakeUpScene>("MakeUpScene").base<BaseMenu>().field("backDialog", &MakeUpScene::backDialog)
//       .method("Yes", &MakeUpScene::Yes);
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/meta/event.h"
#include "engine/meta/field_traits.h"
#include "engine/object/class_info.h"
#include "engine/object/game_object.h"

namespace engine {

// A JSON null clears the reference. Any other value must be a path to an object, and for a
// component type that object must carry a T; a mismatch throws instead of leaving the reference
// empty.
template <class T>
void FieldTraits<Ref<T>>::Load(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) detail::WrongType("an object path", j);
  GameObject* o = ctx.ResolveObject(j.get<std::string>());
  if constexpr (std::is_same_v<T, GameObject>) {
    v = o;
  } else {
    T* t = o->GetComponent<T>();
    if (!t) {
      // The lookup gives null when T itself is not registered, hence the general wording in the
      // message.
      const ClassInfo* info = ClassRegistry::Get().Find(typeid(T));
      throw LoadError("object '" + j.get<std::string>() + "' has no " +
                      (info ? info->name : "component of the needed class"));
    }
    v = t;
  }
}

// Kinds of field value whose FieldTraits move nothing: a copy takes them as they are.
template <class F>
constexpr bool HoldsNoHandles() {
  // Leaving a type off this list only costs a call to its Move. Listing one that does hold handles
  // would leave copies referring to the source's objects.
  return std::is_arithmetic_v<F> || std::is_enum_v<F> || std::is_same_v<F, std::string> || std::is_same_v<F, Vec2> ||
         std::is_same_v<F, Vec3> || std::is_same_v<F, Color>;
}

template <class T>
class Class {
 public:
  explicit Class(std::string name) {
    ClassRegistry& registry = ClassRegistry::Get();
    // Asked before Add, so it tells whether the type was known until now. When it was, the later
    // calls in the chain change nothing, and fields and methods are not entered twice.
    fresh_ = registry.Find(typeid(T)) == nullptr;
    info_ = &registry.Add(std::move(name), typeid(T));
    if (!fresh_) return;
    info_->hasUpdate = detail::HasOwnUpdate<T>();
    // An abstract class, or one without a default constructor, gets no create function but can
    // still be described and serve as a base.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info_->create = [] { return std::unique_ptr<Component>(new T()); };
  }

  template <class B>
  Class& base() {
    static_assert(std::is_base_of_v<B, T>);
    // B has to be registered before this runs: the lookup happens once, and one that finds nothing
    // leaves the base null.
    if (fresh_) info_->base = ClassRegistry::Get().Find(typeid(B));
    return *this;
  }

  template <class F, class C>
  Class& field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    if (!fresh_) return *this;
    std::function<void(Component&, const Remap&)> move;
    if constexpr (!HoldsNoHandles<F>())
      move = [member](Component& to, const Remap& remap) { FieldTraits<F>::Move(static_cast<T&>(to).*member, remap); };
    // The entries work on a Component without knowing T: load from JSON, copy the value between
    // two components, remap handles after a copy (empty for plain values), the field's type, and
    // the field's address for reading. The casts are unchecked, so the component passed in must
    // really be a T.
    info_->fields.push_back(
        {std::move(name),
         [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
           FieldTraits<F>::Load(static_cast<T&>(c).*member, j, ctx);
         },
         [member](const Component& from, Component& to) {
           static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
         },
         std::move(move), std::type_index(typeid(F)),
         [member](const Component& c) -> const void* { return &(static_cast<const T&>(c).*member); }});
    return *this;
  }

  // A name may be registered both without and with an argument; the argument kind stored with each
  // entry is what tells the overloads apart.
  template <class C>
  Class& method(std::string name, void (C::*fn)()) {
    return add(std::move(name), ArgKind::None, [fn](Component& c, const Argument&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class C>
  Class& method(std::string name, void (C::*fn)(GameObject*)) {
    // The handler receives null when the argument's object is none.
    return add(std::move(name), ArgKind::Object,
               [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.object.get()); });
  }
  template <class C>
  Class& method(std::string name, void (C::*fn)(GameObject&)) {
    return add(std::move(name), ArgKind::Object,
               [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(*a.object); });
  }
  template <class C>
  Class& method(std::string name, void (C::*fn)(int)) {
    return add(std::move(name), ArgKind::Int, [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.i); });
  }
  template <class C>
  Class& method(std::string name, void (C::*fn)(float)) {
    return add(std::move(name), ArgKind::Float,
               [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.f); });
  }
  template <class C>
  Class& method(std::string name, void (C::*fn)(float, float)) {
    return add(std::move(name), ArgKind::TwoFloats,
               [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.f, a.f2); });
  }
  template <class C>
  Class& method(std::string name, void (C::*fn)(bool)) {
    return add(std::move(name), ArgKind::Bool,
               [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.b); });
  }
  template <class C>
  Class& method(std::string name, void (C::*fn)(const std::string&)) {
    return add(std::move(name), ArgKind::String,
               [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.s); });
  }

 private:
  Class& add(std::string name, ArgKind kind, std::function<void(Component&, const Argument&)> call) {
    if (fresh_) info_->methods.push_back({std::move(name), kind, std::move(call)});
    return *this;
  }
  ClassInfo* info_ = nullptr;
  bool fresh_ = false;
};

// Names the values of an enumeration for scene files.
template <class E>
class Enum {
 public:
  Enum& value(std::string name, E v) {
    EnumRegistry::Get().Add(typeid(E), std::move(name), static_cast<long long>(v));
    return *this;
  }
};

}  // namespace engine

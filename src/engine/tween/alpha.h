#pragma once
// The alpha of whatever draws an object, as fading tweens and animators reach it. Renderers
// (sprite renderers, UI images, texts) expose their colour through IColorTarget, a header-only
// interface, so this folder needs nothing else of the render folder. Any other class can
// register how to read and write its alpha:
//   RegisterAlphaAccess<Glow>([](const Glow& g) { return g.strength; },
//                             [](Glow& g, float a) { g.strength = a; });
#include <functional>
#include <typeindex>

namespace engine {

class Component;
class GameObject;

namespace detail {
using AlphaGetter = std::function<bool(const Component&, float&)>;
using AlphaSetter = std::function<bool(Component&, float)>;
void AddAlphaAccess(std::type_index type, AlphaGetter get, AlphaSetter set);
}  // namespace detail

// Registers (or replaces) the alpha access of class T (a component class, or an interface that
// components derive from).
template <class T>
void RegisterAlphaAccess(std::function<float(const T&)> get, std::function<void(T&, float)> set) {
  detail::AddAlphaAccess(
      typeid(T),
      [get](const Component& c, float& out) {
        const T* t = dynamic_cast<const T*>(&c);
        if (!t) return false;
        out = get(*t);
        return true;
      },
      [set](Component& c, float a) {
        T* t = dynamic_cast<T*>(&c);
        if (!t) return false;
        set(*t, a);
        return true;
      });
}

// One component's alpha; false when it has none.
bool GetAlpha(const Component& component, float& alpha);
bool SetAlpha(Component& component, float alpha);
// The alpha of the first component of the object that has one; false when none has.
bool GetObjectAlpha(const GameObject& object, float& alpha);
// Sets the alpha of every component of the object that has one, and with includeChildren of
// every object below it too (inactive ones included, so that they show right when shown).
// Returns how many components were set.
int SetObjectAlpha(GameObject& object, float alpha, bool includeChildren);

}  // namespace engine

/*
 * Reads and writes alpha on one component or on a whole object. A component is asked through
 * IColorTarget first, and only then through the registered accessors, in the order they were
 * added, until one accepts it. The object functions build on the component ones and pass over
 * components already waiting to be destroyed.
 */
#include "engine/tween/alpha.h"

#include <vector>

#include "engine/object/game_object.h"
#include "engine/render/color_target.h"

namespace engine {
namespace {

struct Access {
  std::type_index type;
  detail::AlphaGetter get;
  detail::AlphaSetter set;
};

// Built on first use, so a registration made during static initialisation already finds a list.
std::vector<Access>& Accessors() {
  static std::vector<Access> list;
  return list;
}

}  // namespace

namespace detail {
void AddAlphaAccess(std::type_index type, AlphaGetter get, AlphaSetter set) {
  for (Access& a : Accessors())
    if (a.type == type) {
      a.get = std::move(get);
      a.set = std::move(set);
      return;
    }
  Accessors().push_back({type, std::move(get), std::move(set)});
}
}  // namespace detail

bool GetAlpha(const Component& component, float& alpha) {
  if (const auto* t = dynamic_cast<const IColorTarget*>(&component)) {
    alpha = t->GetColor().a;
    return true;
  }
  for (const Access& a : Accessors())
    if (a.get(component, alpha)) return true;
  return false;
}

bool SetAlpha(Component& component, float alpha) {
  if (auto* t = dynamic_cast<IColorTarget*>(&component)) {
    // The whole colour is read and written back so that red, green and blue keep their values.
    Color c = t->GetColor();
    c.a = alpha;
    t->SetColor(c);
    return true;
  }
  for (const Access& a : Accessors())
    if (a.set(component, alpha)) return true;
  return false;
}

bool GetObjectAlpha(const GameObject& object, float& alpha) {
  for (const auto& c : object.components())
    if (!c->destroyPending() && GetAlpha(*c, alpha)) return true;
  return false;
}

int SetObjectAlpha(GameObject& object, float alpha, bool includeChildren) {
  int count = 0;
  for (const auto& c : object.components())
    if (!c->destroyPending() && SetAlpha(*c, alpha)) ++count;
  if (includeChildren)
    for (GameObject* child : object.transform().children()) count += SetObjectAlpha(*child, alpha, true);
  return count;
}

}  // namespace engine

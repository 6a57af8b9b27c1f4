/*
 * Finds the one object a script line means, by its path or by the operation its events are bound
 * to. Both searches walk the world, gather the matches and hand them to OneOf, which accepts
 * exactly one and otherwise returns a null object with the reason. The search by operation reads
 * event fields through class information, so it does not depend on particular button classes.
 */
#include "runner/targets.h"

#include <typeindex>
#include <vector>

#include "engine/meta/event.h"
#include "engine/object/class_info.h"
#include "engine/object/world.h"

namespace runner {
namespace {

void VisitEventField(const engine::FieldInfo& field, const engine::Component& c,
                     const std::function<void(const engine::Event&)>& fn) {
  if (!field.read) return;
  // The type must be checked before each cast, since the pointer from `read` does not carry it.
  // Fields of other types are passed over.
  if (field.type == std::type_index(typeid(engine::Event))) {
    fn(*static_cast<const engine::Event*>(field.read(c)));
  } else if (field.type == std::type_index(typeid(std::vector<engine::Event>))) {
    for (const engine::Event& e : *static_cast<const std::vector<engine::Event>*>(field.read(c))) fn(e);
  }
}

std::string Describe(const std::vector<engine::GameObject*>& found) {
  std::string out;
  // Names five objects at most, so that a loose pattern does not flood the message; a sixth shows
  // as ", ...".
  for (std::size_t i = 0; i < found.size() && i < 5; ++i) out += (i ? ", " : "") + found[i]->Path();
  if (found.size() > 5) out += ", ...";
  return out;
}

// Several matches are an error rather than a pick of the first, so a script cannot quietly act on
// the wrong object.
Target OneOf(std::vector<engine::GameObject*> found, const std::string& what) {
  Target t;
  if (found.empty()) {
    t.error = "no " + what;
  } else if (found.size() > 1) {
    t.error = std::to_string(found.size()) + " candidates for " + what + ": " + Describe(found);
  } else {
    t.object = found.front();
  }
  return t;
}

}  // namespace

bool PathMatches(std::string_view path, std::string_view pattern) {
  if (pattern.empty()) return false;
  // A leading '/' asks for the full path from the root: "/Menu/Play" matches only "Menu/Play".
  if (pattern.front() == '/') return path == pattern.substr(1);
  if (path.size() < pattern.size() || path.substr(path.size() - pattern.size()) != pattern) return false;
  // The match must begin at a whole name: "Door" fits "Hall/Door" but not "Hall/TrapDoor", where a
  // 'p' stands before it. Equal sizes are tested first, as there is then no character in front to
  // look at.
  return path.size() == pattern.size() || path[path.size() - pattern.size() - 1] == '/';
}

Target FindByPath(const engine::World& world, std::string_view pattern, bool includeInactive) {
  std::vector<engine::GameObject*> found;
  auto visit = [&](engine::GameObject& o) {
    // Objects waiting to be destroyed are skipped, so they neither match nor make a pattern
    // ambiguous.
    if (!o.destroyPending() && PathMatches(o.Path(), pattern)) found.push_back(&o);
  };
  if (includeInactive) {
    world.WalkAll(visit);
  } else {
    world.WalkActive([&](engine::GameObject& o) {
      visit(o);
      return true;
    });
  }
  return OneOf(std::move(found),
               std::string(includeInactive ? "object" : "active object") + " '" + std::string(pattern) + "'");
}

void ForEachEvent(const engine::Component& component, const std::function<void(const engine::Event&)>& fn) {
  if (const engine::ClassInfo* info = component.classInfo())
    info->ForEachField([&](const engine::FieldInfo& f) { VisitEventField(f, component, fn); });
}

Target FindPressable(const engine::World& world, std::string_view className, std::string_view operation,
                     std::string_view name) {
  const std::string what = std::string(className) + "." + std::string(operation);
  // The class and operation are checked before the walk, so a misspelt name gets its own message
  // instead of "no active object".
  const engine::ClassInfo* wanted = engine::ClassRegistry::Get().Find(className);
  if (!wanted) return {nullptr, "unknown class '" + std::string(className) + "'"};
  if (!wanted->FindMethod(operation))
    return {nullptr, std::string(className) + " has no operation '" + std::string(operation) + "'"};

  std::vector<engine::GameObject*> found;
  world.WalkActive([&](engine::GameObject& o) {
    if (o.destroyPending() || (!name.empty() && o.name != name)) return true;
    // One flag for the whole object: with two matching bindings it is still added once and does
    // not become its own rival in OneOf.
    bool bound = false;
    for (const auto& c : o.components()) {
      if (bound || !c->isActiveAndEnabled()) continue;
      ForEachEvent(*c, [&](const engine::Event& e) {
        for (const engine::Binding& b : e.bindings) {
          const engine::Component* target = b.target.get();
          const engine::ClassInfo* info = target ? target->classInfo() : nullptr;
          // Without a name only bindings that pass nothing count: an item button passes itself to
          // the same operation that its category's button calls bare, and is picked by its name.
          const bool fits = !name.empty() || b.argument.kind == engine::ArgKind::None;
          // IsA also accepts a target whose class derives from the wanted one. A binding whose
          // target is null has no class information and is passed over.
          if (info && info->IsA(*wanted) && b.operation == operation && fits) bound = true;
        }
      });
    }
    if (bound) found.push_back(&o);
    return true;
  });
  std::string label = "active object bound to " + what;
  if (!name.empty()) label += " named '" + std::string(name) + "'";
  return OneOf(std::move(found), label);
}

}  // namespace runner

#pragma once
// Finding what a script line acts on: objects by the end of their path, and the object whose tap
// is bound to an operation.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Component;
class Event;
class GameObject;
class World;
}  // namespace engine

namespace runner {

struct Target {
  engine::GameObject* object = nullptr;
  std::string error;  // why there is no single one
};

// Does the object's path end with `pattern` ("Menu/Play" matches "Canvas/Menu/Play")? A pattern
// starting with '/' must be the whole path.
bool PathMatches(std::string_view path, std::string_view pattern);

// The one object, active in the hierarchy unless `includeInactive`, whose path matches.
Target FindByPath(const engine::World& world, std::string_view pattern, bool includeInactive);

// The one active object whose tap runs OPERATION on a component of class CLASS (or derived from
// it): some enabled component on it has an event, such as a button's onClick, with a binding to
// that operation. Without a name only bindings that pass no argument count; with a name, the
// object of that name, whatever its binding passes.
Target FindPressable(const engine::World& world, std::string_view className, std::string_view operation,
                     std::string_view name = {});

// Every event of a component: each of its class's registered fields that is an event or a list of
// events (a button's onClick, a trigger's entries, ...).
void ForEachEvent(const engine::Component& component, const std::function<void(const engine::Event&)>& fn);

}  // namespace runner

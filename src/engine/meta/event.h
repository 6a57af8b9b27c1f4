#pragma once
// Events bound in the scene: each binding calls one operation of one component by name, with an
// optional argument (the pressed object, a number, a text). Code may add listeners too.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/meta/field_traits.h"
#include "engine/object/class_info.h"
#include "engine/object/ref.h"

namespace engine {

struct Binding {
  Ref<Component> target;
  std::string operation;
  Argument argument;
};

class Event {
 public:
  Event() = default;
  // Copies carry the scene's bindings, not listeners added by code.
  Event(const Event& o) : bindings(o.bindings) {}
  Event& operator=(const Event& o) {
    bindings = o.bindings;
    return *this;
  }

  std::vector<Binding> bindings;

  // Calls every binding, then every listener; a failing one is logged and the rest still run.
  void Invoke() const;
  int AddListener(std::function<void()> fn);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }
  bool empty() const { return bindings.empty() && listeners_.empty(); }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

// Calls one operation of a component by name (used by events and by the script runner).
bool CallOperation(Component& target, std::string_view operation, const Argument& argument);

// A scene gives a list of {"target": path, "class": name (optional), "op": name, "arg": value}.
template <>
struct FieldTraits<Event> {
  static void Load(Event& v, const nlohmann::json& j, LoadContext& ctx);
  static void Move(Event& v, const Remap& m);
};

}  // namespace engine

/*
 * Turns the bindings written in scene files into calls on components. Load checks each binding and
 * resolves it to a target, an operation name and a typed argument; Move points the bindings of a
 * copied event at the copied objects. Invoke runs the bindings in order through CallOperation,
 * which looks the operation up by name each time, and then runs the listeners added from code.
 */
#include "engine/meta/event.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"

namespace engine {

// True means the operation was found and handed to Guard, not that it succeeded. A target without
// class information is treated like one that lacks the operation.
bool CallOperation(Component& target, std::string_view operation, const Argument& argument) {
  const ClassInfo* info = target.classInfo();
  const MethodInfo* method = info ? info->FindOverload(operation, argument.kind != ArgKind::None) : nullptr;
  if (!method) {
    Log::Error(target.className() + " has no operation '" + std::string(operation) + "'");
    return false;
  }
  World::Current().Guard(&target, operation, [&] { method->call(target, argument); });
  return true;
}

void Event::Invoke() const {
  // Copies: a handler may change this event (or destroy its owner) while it runs.
  const std::vector<Binding> due = bindings;
  // A listener added by a handler first runs at the next Invoke, and one removed by a handler
  // still runs this time.
  const auto listeners = listeners_;
  for (const Binding& b : due) {
    Component* target = b.target.get();
    // A target that is none is logged and skipped, so the bindings after it still run.
    if (!target) {
      Log::Error("event: the target of '" + b.operation + "' is none");
      continue;
    }
    CallOperation(*target, b.operation, b.argument);
  }
  for (const auto& [id, fn] : listeners) World::Current().Guard(nullptr, "event listener", fn);
}

int Event::AddListener(std::function<void()> fn) {
  listeners_.emplace_back(nextId_, std::move(fn));
  // Ids count up and do not depend on the list's length, so removing a listener leaves the other
  // ids valid.
  return nextId_++;
}

void Event::RemoveListener(int id) {
  std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
}

void FieldTraits<Event>::Load(Event& v, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_array()) detail::WrongType("a list of bindings", j);
  // Bindings are gathered in a local event, so an error thrown halfway leaves v as it was.
  Event out;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& b = j[i];
    const std::string at = "binding " + std::to_string(i) + ": ";
    if (!b.is_object()) throw LoadError(at + "expected an object");
    for (auto& [k, val] : b.items())
      if (k != "target" && k != "class" && k != "op" && k != "arg") throw LoadError(at + "unknown key '" + k + "'");
    if (!b.contains("op") || !b["op"].is_string()) throw LoadError(at + "needs \"op\", an operation name");
    const std::string op = b["op"].get<std::string>();
    // A missing target means the event's own object, \".\". A target that is not a string becomes
    // empty here, so the next check reports it together with an empty path.
    const std::string targetPath =
        b.contains("target") ? (b["target"].is_string() ? b["target"].get<std::string>() : "") : ".";
    if (targetPath.empty()) throw LoadError(at + "\"target\" must be an object path");
    GameObject* target = ctx.ResolveObject(targetPath);
    const ClassInfo* wanted = nullptr;
    if (b.contains("class")) {
      if (!b["class"].is_string()) throw LoadError(at + "\"class\" must be a class name");
      wanted = ClassRegistry::Get().Find(b["class"].get<std::string>());
      if (!wanted) throw LoadError(at + "unknown class '" + b["class"].get<std::string>() + "'");
    }
    Component* component = nullptr;
    const MethodInfo* method = nullptr;
    // The first component in order that has the operation wins. Naming a class narrows the search
    // to that class and those derived from it, which matters when two components share an
    // operation name.
    for (const auto& c : target->components()) {
      const ClassInfo* info = c->classInfo();
      if (!info || (wanted && !info->IsA(*wanted))) continue;
      // An explicit argument picks the overload that takes one.
      if (const MethodInfo* m = info->FindOverload(op, b.contains("arg"))) {
        component = c.get();
        method = m;
        break;
      }
    }
    if (!method) throw LoadError(at + "no component of '" + targetPath + "' has an operation '" + op + "'");
    Binding binding;
    binding.target = component;
    binding.operation = op;
    // The kind is kept because CallOperation chooses the overload afresh on each call, by whether
    // this is None.
    binding.argument.kind = method->arg;
    // A missing argument becomes JSON null, so the cases below treat it the same as an explicit
    // null.
    const nlohmann::json arg = b.contains("arg") ? b["arg"] : nlohmann::json();
    switch (method->arg) {
      case ArgKind::None:
        if (!arg.is_null()) throw LoadError(at + "'" + op + "' takes no argument");
        break;
      case ArgKind::Object: {
        // Without an argument, the object that owns the event (the pressed button).
        const std::string path = arg.is_null() ? "." : (arg.is_string() ? arg.get<std::string>() : "");
        if (path.empty()) throw LoadError(at + "'" + op + "' takes an object path");
        binding.argument.object = ctx.ResolveObject(path);
        break;
      }
      case ArgKind::Int:
        FieldTraits<int>::Load(binding.argument.i, arg, ctx);
        break;
      case ArgKind::Float:
        FieldTraits<float>::Load(binding.argument.f, arg, ctx);
        break;
      case ArgKind::String:
        FieldTraits<std::string>::Load(binding.argument.s, arg, ctx);
        break;
      case ArgKind::Bool:
        FieldTraits<bool>::Load(binding.argument.b, arg, ctx);
        break;
      case ArgKind::TwoFloats:
        // The size is checked before the two elements are read: [1, 2] gives f = 1 and f2 = 2,
        // while [1] is an error.
        if (!arg.is_array() || arg.size() != 2) throw LoadError(at + "'" + op + "' takes two numbers, [a, b]");
        FieldTraits<float>::Load(binding.argument.f, arg[0], ctx);
        FieldTraits<float>::Load(binding.argument.f2, arg[1], ctx);
        break;
    }
    out.bindings.push_back(std::move(binding));
  }
  v = out;
}

// Both the target and an object argument are remapped; missing either would let a copied button
// act on the original's objects.
void FieldTraits<Event>::Move(Event& v, const Remap& m) {
  for (Binding& b : v.bindings) {
    b.target = Ref<Component>::FromHandle(m.Component(b.target.handle()));
    b.argument.object = Ref<GameObject>::FromHandle(m.Object(b.argument.object.handle()));
  }
}

}  // namespace engine

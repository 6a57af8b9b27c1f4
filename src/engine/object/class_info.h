#pragma once
// The class registry: each component class's name, factory, scene-settable fields and public
// operations. Scene files, subtree copies and timed steps all look classes up here.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/ref.h"

namespace engine {

class Component;
class GameObject;
class LoadContext;
class Remap;

// The argument an operation is called with: nothing, the pressed object, a plain value, or two
// numbers (a scene writes them as [a, b]; the second one is f2).
enum class ArgKind { None, Object, Int, Float, String, Bool, TwoFloats };

struct Argument {
  ArgKind kind = ArgKind::None;
  Ref<GameObject> object;
  int i = 0;
  float f = 0;
  float f2 = 0;
  std::string s;
  bool b = false;
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> load;
  // A copy of a subtree takes each value as it is while it makes the copy's components (the
  // originals are read once, in order), then moves the handles the copied values hold that point
  // inside the subtree, once the map from originals to copies is whole. `move` is empty for kinds
  // of value that hold no handles.
  std::function<void(const Component& from, Component& to)> assign;
  std::function<void(Component& to, const Remap&)> move;
  // The field's C++ type and its address in a component, for tools that look at values in place
  // (the script runner finds the events bound to an operation this way).
  std::type_index type = typeid(void);
  std::function<const void*(const Component&)> read;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Argument&)> call;
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  const ClassInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
  bool hasUpdate = true;                               // has a per-frame step of its own
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // A new component of this class (create must be set), knowing its entry already.
  std::unique_ptr<Component> Make() const;
  // Is this class `other` or derived from it?
  bool IsA(const ClassInfo& other) const;

  const FieldInfo* FindField(std::string_view field) const;     // own or inherited
  const MethodInfo* FindMethod(std::string_view method) const;  // own or inherited
  // Among operations of one name that differ by their argument (an item button's operation next
  // to a category button's one), the one that takes an argument or the one that takes none; any
  // of that name when there is no such overload.
  const MethodInfo* FindOverload(std::string_view method, bool withArgument) const;
  // Every field, base classes first.
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
  // The same as one list, made again only when a class on the way has gained fields.
  const std::vector<const FieldInfo*>& AllFields() const;

 private:
  mutable std::vector<const FieldInfo*> allFields_;
};

class ClassRegistry {
 public:
  static ClassRegistry& Get();
  // Adds a class or returns the one already registered for this type.
  ClassInfo& Add(std::string name, std::type_index type);
  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* Find(std::type_index type) const;
  // The registered class of a component's dynamic type (walks nothing: every class registers).
  const ClassInfo* Of(const Component& c) const;

 private:
  std::unordered_map<std::string, std::unique_ptr<ClassInfo>> byName_;
  std::unordered_map<std::type_index, ClassInfo*> byType_;
};

// Names of enumeration values, for scene files that name them.
class EnumRegistry {
 public:
  static EnumRegistry& Get();
  void Add(std::type_index type, std::string name, long long value);
  bool Lookup(std::type_index type, std::string_view name, long long& value) const;
  std::string NameOf(std::type_index type, long long value) const;  // empty if unnamed

 private:
  std::unordered_map<std::type_index, std::vector<std::pair<std::string, long long>>> values_;
};

}  // namespace engine

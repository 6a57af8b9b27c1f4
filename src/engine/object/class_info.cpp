/*
 * Answers lookups by name or type for component classes and enum values. Classes form chains
 * through their base pointers, and member searches climb from the derived class upwards, while
 * field listings run from the base down. Entries are registered once and stay at a fixed address,
 * which lets components and derived classes hold plain pointers to them.
 */
#include "engine/object/class_info.h"

#include <typeinfo>

#include "engine/object/component.h"

namespace engine {

bool ClassInfo::IsA(const ClassInfo& other) const {
  // Starts at this class, so a class counts as derived from itself. Comparing addresses is enough
  // because each type has one entry.
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view field) const {
  // The nearest class wins, so a derived field hides a base field of the same name.
  for (const ClassInfo* c = this; c; c = c->base)
    for (const FieldInfo& f : c->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view method) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const MethodInfo& m : c->methods)
      if (m.name == method) return &m;
  return nullptr;
}

const MethodInfo* ClassInfo::FindOverload(std::string_view method, bool withArgument) const {
  // The whole chain is searched for an exact fit before falling back, so a base's matching
  // overload beats a derived one that differs in its argument.
  for (const ClassInfo* c = this; c; c = c->base)
    for (const MethodInfo& m : c->methods)
      if (m.name == method && (m.arg != ArgKind::None) == withArgument) return &m;
  return FindMethod(method);
}

void ClassInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  if (base) base->ForEachField(fn);
  for (const FieldInfo& f : fields) fn(f);
}

const std::vector<const FieldInfo*>& ClassInfo::AllFields() const {
  std::size_t count = 0;
  for (const ClassInfo* c = this; c; c = c->base) count += c->fields.size();
  // The count over the chain tells whether the cache is stale: 3 base fields and 2 own ones need 5
  // entries. A class that gained fields may have moved its vector's storage, so the old pointers
  // are dropped and all are collected again.
  if (count != allFields_.size()) {
    allFields_.clear();
    ForEachField([this](const FieldInfo& f) { allFields_.push_back(&f); });
  }
  return allFields_;
}

std::unique_ptr<Component> ClassInfo::Make() const {
  std::unique_ptr<Component> c = create();
  // Setting the entry here spares classInfo() its registry lookup by dynamic type.
  c->info_ = this;
  c->updates_ = hasUpdate ? 1 : 0;
  return c;
}

ClassRegistry& ClassRegistry::Get() {
  static ClassRegistry registry;
  return registry;
}

ClassInfo& ClassRegistry::Add(std::string name, std::type_index type) {
  // The type decides; a repeated call returns the existing entry and ignores the name passed.
  if (auto it = byType_.find(type); it != byType_.end()) return *it->second;
  auto info = std::make_unique<ClassInfo>();
  info->name = name;
  info->type = type;
  ClassInfo* raw = info.get();
  byName_[name] = std::move(info);
  byType_[type] = raw;
  return *raw;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// Component is polymorphic, so typeid on the reference yields the derived type; the result is null
// if that type was not registered.
const ClassInfo* ClassRegistry::Of(const Component& c) const { return Find(std::type_index(typeid(c))); }

EnumRegistry& EnumRegistry::Get() {
  static EnumRegistry registry;
  return registry;
}

void EnumRegistry::Add(std::type_index type, std::string name, long long value) {
  auto& list = values_[type];
  for (auto& [n, v] : list)
    if (n == name) return;
  list.emplace_back(std::move(name), value);
}

bool EnumRegistry::Lookup(std::type_index type, std::string_view name, long long& value) const {
  auto it = values_.find(type);
  if (it == values_.end()) return false;
  for (const auto& [n, v] : it->second)
    if (n == name) {
      value = v;
      return true;
    }
  return false;
}

std::string EnumRegistry::NameOf(std::type_index type, long long value) const {
  auto it = values_.find(type);
  if (it == values_.end()) return {};
  // When two names share a value, the one registered first is returned.
  for (const auto& [n, v] : it->second)
    if (v == value) return n;
  return {};
}

}  // namespace engine

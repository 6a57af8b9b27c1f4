/*
 * Works out the name a singleton is logged under, preferring the registered class name over the
 * demangled C++ one.
 */
#include "game/core/singleton.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/object/class_info.h"

namespace game {

namespace detail {
std::string SingletonTypeName(const std::type_info& type) {
  if (const engine::ClassInfo* info = engine::ClassRegistry::Get().Find(type)) return info->name;
  int status = 0;
  char* out = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && out ? out : type.name();
  std::free(out);
  // Only the last part is kept: "game::MenuManager" becomes "MenuManager".
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

}  // namespace detail

}  // namespace game

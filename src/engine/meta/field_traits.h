/*
 * Turns JSON values into typed fields, with the reader picked at compile time from the field's C++
 * type. Each specialisation pairs Load, which checks the JSON kind before converting and throws
 * LoadError on a mismatch, with Move, which re-points handles through a Remap after a subtree
 * copy. Lists pass both calls on to their element type, while plain values and shared assets have
 * an empty Move. Nothing here knows the file or object being loaded; a message only gains list
 * positions on its way up.
 */
#pragma once
// How each kind of field reads its value from a scene file and how its handles move when a
// subtree is copied. Other folders add kinds by specialising FieldTraits (sprites, clips, events).
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/math/vec.h"
#include "engine/meta/load_context.h"
#include "engine/meta/remap.h"
#include "engine/object/class_info.h"
#include "engine/object/ref.h"

namespace engine {

// Declared without a body, so a field of a kind with no specialisation fails to compile. Enable is
// the slot for the enable_if_t conditions that select whole families, such as integers or enums.
template <class T, class Enable = void>
struct FieldTraits;

namespace detail {
inline std::string JsonKind(const nlohmann::json& j) { return j.type_name(); }
[[noreturn]] inline void WrongType(const char* want, const nlohmann::json& j) {
  throw LoadError(std::string("expected ") + want + ", found " + JsonKind(j));
}
inline float ReadFloat(const nlohmann::json& j) {
  if (!j.is_number()) WrongType("a number", j);
  const double d = j.get<double>();
  // The bound lies well under float's largest value, about 3.4e38, so the cast below cannot
  // overflow: 1e20 passes, 1e31 throws.
  if (!std::isfinite(d) || std::fabs(d) > 1e30) throw LoadError("number out of range");
  return static_cast<float>(d);
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static void Load(bool& v, const nlohmann::json& j, LoadContext&) {
    // Numbers are refused, so 0 and 1 do not pass for false and true.
    if (!j.is_boolean()) detail::WrongType("true or false", j);
    v = j.get<bool>();
  }
  static void Move(bool&, const Remap&) {}
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Load(T& v, const nlohmann::json& j, LoadContext&) {
    // The parser holds a number written with a fraction as floating point, so 3.0 is refused
    // although its value is whole.
    if (!j.is_number_integer()) detail::WrongType("a whole number", j);
    // The parser stores non-negative integers as unsigned. They are compared as such because a
    // value above long long's maximum would not survive the signed read below. For an 8-bit
    // unsigned field, 255 fits and 300 throws.
    if (j.is_number_unsigned()) {
      const auto u = j.get<unsigned long long>();
      if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) throw LoadError("number out of range");
      v = static_cast<T>(u);
      return;
    }
    const auto n = j.get<long long>();
    // Negative values arrive here; an unsigned T has a minimum of 0, so -1 throws instead of
    // wrapping to a large number.
    if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
        n > static_cast<long long>(std::numeric_limits<T>::max()))
      throw LoadError("number out of range");
    v = static_cast<T>(n);
  }
  static void Move(T&, const Remap&) {}
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Load(T& v, const nlohmann::json& j, LoadContext&) { v = static_cast<T>(detail::ReadFloat(j)); }
  static void Move(T&, const Remap&) {}
};

template <>
struct FieldTraits<std::string> {
  static void Load(std::string& v, const nlohmann::json& j, LoadContext&) {
    if (!j.is_string()) detail::WrongType("a string", j);
    v = j.get<std::string>();
  }
  static void Move(std::string&, const Remap&) {}
};

// Enumerations: a number, or a value name registered with EnumRegistry.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Load(T& v, const nlohmann::json& j, LoadContext&) {
    long long n = 0;
    if (j.is_number_integer()) {
      n = j.get<long long>();
    } else if (j.is_string()) {
      // The lookup is keyed by the enum's own type, so two enums can use the same name for
      // different values.
      if (!EnumRegistry::Get().Lookup(typeid(T), j.get<std::string>(), n))
        throw LoadError("unknown value '" + j.get<std::string>() + "'");
    } else {
      detail::WrongType("a value name or number", j);
    }
    v = static_cast<T>(n);
  }
  static void Move(T&, const Remap&) {}
};

// [x, y] or [x, y, z] or {"x":..,"y":..}.
template <>
struct FieldTraits<Vec3> {
  static void Load(Vec3& v, const nlohmann::json& j, LoadContext&) {
    if (j.is_array()) {
      if (j.size() < 2 || j.size() > 3) throw LoadError("expected 2 or 3 numbers");
      // Two numbers put z at 0: [3, 4] becomes (3, 4, 0).
      v = {detail::ReadFloat(j[0]), detail::ReadFloat(j[1]), j.size() == 3 ? detail::ReadFloat(j[2]) : 0.f};
    } else if (j.is_object()) {
      // Parts are gathered apart from v, so an unknown key or a bad number leaves v as it was. A
      // part the object omits keeps what a new Vec3 holds.
      Vec3 r;
      for (auto& [k, val] : j.items()) {
        if (k == "x")
          r.x = detail::ReadFloat(val);
        else if (k == "y")
          r.y = detail::ReadFloat(val);
        else if (k == "z")
          r.z = detail::ReadFloat(val);
        else
          throw LoadError("unknown vector part '" + k + "'");
      }
      v = r;
    } else {
      detail::WrongType("a vector", j);
    }
  }
  static void Move(Vec3&, const Remap&) {}
};

template <>
struct FieldTraits<Vec2> {
  static void Load(Vec2& v, const nlohmann::json& j, LoadContext& ctx) {
    Vec3 w;
    // Accepts each form Vec3 does; a third number must still be valid, and is then dropped.
    FieldTraits<Vec3>::Load(w, j, ctx);
    v = w.xy();
  }
  static void Move(Vec2&, const Remap&) {}
};

// [r, g, b(, a)] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static void Load(Color& c, const nlohmann::json& j, LoadContext&) {
    if (j.is_array()) {
      if (j.size() < 3 || j.size() > 4) throw LoadError("expected 3 or 4 numbers");
      c = {detail::ReadFloat(j[0]), detail::ReadFloat(j[1]), detail::ReadFloat(j[2]),
           j.size() == 4 ? detail::ReadFloat(j[3]) : 1.f};
    } else if (j.is_string()) {
      const std::string s = j.get<std::string>();
      // Length 7 is the # and three pairs of digits, 9 adds alpha. The digits are checked first
      // because stoi stops quietly at a stray character and would read "1g" as 1.
      if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
          s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw LoadError("expected a colour like \"#ff88aa\"");
      // Takes the offset of a pair's first digit, counting the #. "#ff88aa" gives 255, 136 and
      // 170, so about (1, 0.53, 0.67) with alpha 1.
      auto byte = [&](std::size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.f; };
      c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
    } else {
      detail::WrongType("a colour", j);
    }
  }
  static void Move(Color&, const Remap&) {}
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Load(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) detail::WrongType("a list", j);
    // Built aside and moved in at the end, so a bad entry leaves the old list whole and a good
    // load replaces it rather than appending.
    std::vector<T> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldTraits<T>::Load(out[i], j[i], ctx);
      } catch (const LoadError& e) {
        // Nested lists stack their prefixes, as in "entry 2: entry 0: expected a number, found
        // string".
        throw LoadError("entry " + std::to_string(i) + ": " + e.what());
      }
    }
    v = std::move(out);
  }
  static void Move(std::vector<T>& v, const Remap& m) {
    for (T& e : v) FieldTraits<T>::Move(e, m);
  }
};

// An object path; for a component reference, the first component of that class on the object.
template <class T>
struct FieldTraits<Ref<T>> {
  static void Load(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx);
  static void Move(Ref<T>& v, const Remap& m) {
    // Objects and components have separate tables in the Remap, and the same slot index may occur
    // in both, so the kind must be settled by T. A handle the map does not know comes back
    // unchanged and keeps pointing outside the copy.
    if constexpr (std::is_same_v<T, GameObject>) {
      v = Ref<T>::FromHandle(m.Object(v.handle()));
    } else {
      v = Ref<T>::FromHandle(m.Component(v.handle()));
    }
  }
};

// Shared assets (sprites, clips): named by asset path; null when the scene gives null.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
  static void Load(std::shared_ptr<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) detail::WrongType("an asset name", j);
    // The cast from void is unchecked: it relies on LoadAsset returning an object of exactly the
    // type asked for.
    v = std::static_pointer_cast<T>(ctx.LoadAsset(typeid(T), j.get<std::string>()));
  }
  static void Move(std::shared_ptr<T>&, const Remap&) {}
};

}  // namespace engine

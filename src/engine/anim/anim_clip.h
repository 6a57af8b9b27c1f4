#pragma once
// Small key-frame clips for animators. A scene gives
//   {"name": "swipe", "loop": false, "keys": [
//     {"t": 0,   "path": ".",    "position": [0, 0], "rotation": 0, "scale": 1, "alpha": 1},
//     {"t": 0.5, "path": "hand", "position": [1, 0.2]}]}
// Each (path, property part) is its own track, interpolated linearly between its keys; a
// property a key leaves out keeps its track running between the keys that have it. Positions
// and scales given as two numbers leave z alone; a rotation given as one number turns about z.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/meta/field_traits.h"

namespace engine {

enum class AnimChannel : std::uint8_t {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  Alpha,
  Count
};
constexpr int kAnimChannels = static_cast<int>(AnimChannel::Count);

struct AnimKey {
  float t = 0;             // seconds from the start of the clip
  std::string path = ".";  // object below the animator ("." the animator's own object)
  std::array<float, kAnimChannels> values{};
  std::uint16_t mask = 0;  // which channels this key sets

  bool has(AnimChannel c) const { return (mask >> static_cast<int>(c)) & 1u; }
  float get(AnimChannel c) const { return values[static_cast<int>(c)]; }
  void set(AnimChannel c, float v) {
    values[static_cast<int>(c)] = v;
    mask = static_cast<std::uint16_t>(mask | (1u << static_cast<int>(c)));
  }
};

struct AnimClip {
  std::string name;
  bool loop = false;
  std::vector<AnimKey> keys;
  // The time of the last key.
  float length() const;
};

template <>
struct FieldTraits<AnimKey> {
  static void Load(AnimKey& v, const nlohmann::json& j, LoadContext& ctx);
  static void Move(AnimKey&, const Remap&) {}
};

template <>
struct FieldTraits<AnimClip> {
  static void Load(AnimClip& v, const nlohmann::json& j, LoadContext& ctx);
  static void Move(AnimClip&, const Remap&) {}
};

}  // namespace engine

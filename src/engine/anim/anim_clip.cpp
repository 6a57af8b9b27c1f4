/*
 * Turns scene JSON into clips that an animator can play. Loading a clip loads its keys in turn,
 * and each key becomes a sparse record: a value per channel, with a mask bit for the channels the
 * scene gave. Both loaders fill a local object and move it into the target last, so a throw on bad
 * input leaves the target as it was.
 */
#include "engine/anim/anim_clip.h"

#include <algorithm>

namespace engine {
namespace {

// Two or three numbers into consecutive channels; two leave the third alone.
void ReadParts(AnimKey& key, const nlohmann::json& j, AnimChannel first) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw LoadError("expected 2 or 3 numbers");
  // Counts on a property's X, Y and Z standing next to each other in AnimChannel: [1, 0.2] read
  // from PositionX sets PositionX to 1 and PositionY to 0.2.
  for (std::size_t i = 0; i < j.size(); ++i)
    key.set(static_cast<AnimChannel>(static_cast<int>(first) + static_cast<int>(i)), detail::ReadFloat(j[i]));
}

}  // namespace

// The latest key of any path or channel, found without relying on key order; 0 for a clip without
// keys.
float AnimClip::length() const {
  float end = 0;
  for (const AnimKey& k : keys) end = std::max(end, k.t);
  return end;
}

void FieldTraits<AnimKey>::Load(AnimKey& v, const nlohmann::json& j, LoadContext&) {
  if (!j.is_object()) detail::WrongType("a key {\"t\": seconds, ...}", j);
  AnimKey key;
  static constexpr const char* kParts[] = {"t", "path", "position", "rotation", "scale", "alpha"};
  for (auto& [name, value] : j.items()) {
    // Names are settled here, so the final else below can only be alpha.
    if (std::find(std::begin(kParts), std::end(kParts), name) == std::end(kParts))
      throw LoadError("unknown key part '" + name + "'");
    try {
      if (name == "t") {
        key.t = detail::ReadFloat(value);
        if (key.t < 0) throw LoadError("must not be negative");
      } else if (name == "path") {
        if (!value.is_string()) detail::WrongType("an object path", value);
        key.path = value.get<std::string>();
      } else if (name == "position") {
        ReadParts(key, value, AnimChannel::PositionX);
      } else if (name == "rotation") {
        if (value.is_number()) {
          key.set(AnimChannel::RotationZ, detail::ReadFloat(value));
        } else {
          ReadParts(key, value, AnimChannel::RotationX);
        }
      } else if (name == "scale") {
        if (value.is_number()) {
          // One number scales x and y alike and leaves the ScaleZ bit unset, so z is not animated
          // by this key.
          key.set(AnimChannel::ScaleX, detail::ReadFloat(value));
          key.set(AnimChannel::ScaleY, detail::ReadFloat(value));
        } else {
          ReadParts(key, value, AnimChannel::ScaleX);
        }
      } else {
        key.set(AnimChannel::Alpha, detail::ReadFloat(value));
      }
    } catch (const LoadError& e) {
      throw LoadError("'" + name + "': " + e.what());
    }
  }
  // A missing time would otherwise pass unnoticed as the default 0.
  if (!j.contains("t")) throw LoadError("a key needs \"t\"");
  v = std::move(key);
}

void FieldTraits<AnimClip>::Load(AnimClip& v, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) detail::WrongType("a clip {\"name\", \"loop\", \"keys\"}", j);
  AnimClip clip;
  for (auto& [name, value] : j.items()) {
    if (name == "name") {
      FieldTraits<std::string>::Load(clip.name, value, ctx);
    } else if (name == "loop") {
      FieldTraits<bool>::Load(clip.loop, value, ctx);
    } else if (name == "keys") {
      FieldTraits<std::vector<AnimKey>>::Load(clip.keys, value, ctx);
    } else {
      throw LoadError("unknown clip part '" + name + "'");
    }
  }
  // Keys in time order, so tracks can be read front to back (same times keep scene order).
  std::stable_sort(clip.keys.begin(), clip.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.t < b.t; });
  v = std::move(clip);
}

}  // namespace engine

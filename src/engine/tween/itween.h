#pragma once
// The "move to" helper: moves an object to a position over a time, with named parameters:
//   iTween::MoveTo(object, iTween::Hash("x", 10, "easeType", "easeInOutExpo"));
// It adds a hidden mover component that runs on game time and removes itself on arrival.
// A new move of the same object replaces the one under way at once (the object carries on from
// wherever the old move left it), so two moves never fight over one object.
//
// Parameters (keys ignore case):
//   "position" (Vec3), "x", "y", "z" (numbers; an axis not given keeps its value at the start),
//   "time" (seconds, default 1), "speed" (units per second, instead of time), "delay" (seconds),
//   "easeType" (a curve name or an Ease, default "easeOutExpo"), "islocal" (bool: local position
//   instead of world position), "ignoretimescale" (bool), "oncomplete" (an operation name, called
//   on every component of "oncompletetarget" (default the moving object) that has it, with
//   "oncompleteparams" as its argument if given).
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/math/vec.h"
#include "engine/object/class_info.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/tween/easing.h"

namespace engine {

class GameObject;

namespace iTween {

using Value = std::variant<float, Vec3, std::string, bool, Ref<GameObject>, Ease>;

class Params {
 public:
  Params& Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;
  const std::map<std::string, Value>& values() const { return values_; }

 private:
  std::map<std::string, Value> values_;  // keys in lower case
};

namespace detail {
template <class N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>, int> = 0>
Value ToValue(N v) {
  return static_cast<float>(v);
}
inline Value ToValue(Vec3 v) { return v; }
inline Value ToValue(Vec2 v) { return Vec3(v); }
inline Value ToValue(const char* v) { return std::string(v); }
inline Value ToValue(std::string v) { return v; }
inline Value ToValue(bool v) { return v; }
inline Value ToValue(GameObject* v) { return Ref<GameObject>(v); }
inline Value ToValue(GameObject& v) { return Ref<GameObject>(&v); }
inline Value ToValue(Ease v) { return v; }
inline void Fill(Params&) {}
template <class V, class... Rest>
void Fill(Params& p, std::string_view key, V&& value, Rest&&... rest) {
  p.Set(key, ToValue(std::forward<V>(value)));
  Fill(p, std::forward<Rest>(rest)...);
}
}  // namespace detail

// Hash("key", value, "key", value, ...).
template <class... A>
Params Hash(A&&... pairs) {
  static_assert(sizeof...(A) % 2 == 0, "iTween::Hash takes key and value pairs");
  Params p;
  detail::Fill(p, std::forward<A>(pairs)...);
  return p;
}

void MoveTo(GameObject& object, Vec3 position, float time);
void MoveTo(GameObject& object, const Params& params);
// Stops the object's moves where they are.
void Stop(GameObject& object);
// Moves under way (or waiting out their delay) on the object.
int Count(const GameObject& object);

constexpr float kDefaultTime = 1.0f;
constexpr Ease kDefaultEase = Ease::OutExpo;

}  // namespace iTween

// The hidden component that carries one move.
class iTweenMove : public Component {
 public:
  void Setup(const iTween::Params& params);
  void Start() override;
  void Update() override;
  bool finished() const { return finished_; }

 private:
  void Begin();
  void Complete();
  double Now() const;

  Vec3 target_;
  bool axis_[3] = {false, false, false};
  float time_ = iTween::kDefaultTime;
  float speed_ = 0;
  float delay_ = 0;
  Ease ease_ = iTween::kDefaultEase;
  bool local_ = false;
  bool ignoreTimeScale_ = false;
  std::string onComplete_;
  Ref<GameObject> onCompleteTarget_;
  Argument onCompleteArg_;

  bool configured_ = false;
  bool moving_ = false;
  bool finished_ = false;
  double startedAt_ = 0;  // clock reading when the move (or its delay) began
  Vec3 from_, to_;
};

}  // namespace engine

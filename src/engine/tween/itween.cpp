/*
 * Moves an object by giving it a component that carries a single move. MoveTo removes earlier
 * movers, adds a new one and passes it the parameters; Setup reads them and notes the start time.
 * Update waits out the delay, lets Begin fix the two end points, then places the object from the
 * elapsed time rather than by adding steps. On arrival Complete removes the component and calls
 * the requested operation.
 */
#include "engine/tween/itween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <type_traits>

#include "engine/meta/event.h"
#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/time/game_time.h"

namespace engine {
namespace iTween {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The case numbers follow the order of the alternatives in Value, so a change there must be
// repeated here.
const char* KindName(const Value& v) {
  switch (v.index()) {
    case 0:
      return "a number";
    case 1:
      return "a vector";
    case 2:
      return "a text";
    case 3:
      return "true or false";
    case 4:
      return "an object";
    default:
      return "a curve";
  }
}

// A missing key and a value of the wrong type both return false and leave out as it was, so the
// member defaults survive. Only the wrong type is logged. The type must match exactly: a number
// given for "islocal" is refused, not converted.
template <class T>
bool Read(const Params& p, std::string_view key, T& out, const char* want) {
  const Value* v = p.Find(key);
  if (!v) return false;
  if (const T* t = std::get_if<T>(v)) {
    out = *t;
    return true;
  }
  Log::Error("iTween: '" + std::string(key) + "' needs " + want + ", not " + KindName(*v));
  return false;
}

}  // namespace

Params& Params::Set(std::string_view key, Value value) {
  // Setting a key again replaces its value, also when the two spellings differ only in case.
  values_[Lower(key)] = std::move(value);
  return *this;
}

const Value* Params::Find(std::string_view key) const {
  auto it = values_.find(Lower(key));
  return it == values_.end() ? nullptr : &it->second;
}

void MoveTo(GameObject& object, Vec3 position, float time) { MoveTo(object, Hash("position", position, "time", time)); }

void MoveTo(GameObject& object, const Params& params) {
  Stop(object);
  object.AddComponent<iTweenMove>()->Setup(params);
}

void Stop(GameObject& object) {
  for (iTweenMove* m : object.GetComponents<iTweenMove>()) object.RemoveComponent(m);
}

int Count(const GameObject& object) {
  int n = 0;
  for (const iTweenMove* m : object.GetComponents<iTweenMove>())
    if (!m->finished()) ++n;
  return n;
}

}  // namespace iTween

namespace {
// Compared with keys that Params has already lowered, so entries must be in lower case. A new
// parameter needs an entry here, or Setup warns that it is ignored even while reading it.
constexpr const char* kKnownKeys[] = {"position",
                                      "x",
                                      "y",
                                      "z",
                                      "time",
                                      "speed",
                                      "delay",
                                      "easetype",
                                      "islocal",
                                      "ignoretimescale",
                                      "oncomplete",
                                      "oncompletetarget",
                                      "oncompleteparams"};
}

double iTweenMove::Now() const { return ignoreTimeScale_ ? Clock().unscaledTime : Clock().time; }

void iTweenMove::Setup(const iTween::Params& p) {
  using iTween::Read;
  for (const auto& [key, value] : p.values())
    if (std::find(std::begin(kKnownKeys), std::end(kKnownKeys), key) == std::end(kKnownKeys))
      Log::Warning("iTween: unknown parameter '" + key + "' is ignored");

  Vec3 position;
  if (Read(p, "position", position, "a vector")) {
    target_ = position;
    axis_[0] = axis_[1] = axis_[2] = true;
  }
  // Single axes are read after "position" and override it: position (1, 2, 3) with x = 10 gives
  // the target (10, 2, 3).
  const char* axes[] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) {
    float v = 0;
    if (!Read(p, axes[i], v, "a number")) continue;
    (i == 0 ? target_.x : i == 1 ? target_.y : target_.z) = v;
    axis_[i] = true;
  }
  Read(p, "time", time_, "a number");
  Read(p, "speed", speed_, "a number");
  Read(p, "delay", delay_, "a number");
  Read(p, "islocal", local_, "true or false");
  Read(p, "ignoretimescale", ignoreTimeScale_, "true or false");
  if (const iTween::Value* e = p.Find("easetype")) {
    if (const std::string* name = std::get_if<std::string>(e)) {
      // A failed lookup leaves ease_ at its default, which is the curve the message names.
      if (!FindEase(*name, ease_)) Log::Error("iTween: unknown easeType '" + *name + "'; using easeOutExpo");
    } else {
      // Accepts an Ease value directly; for other types Read logs the mismatch.
      Read(p, "easetype", ease_, "a curve name");
    }
  }
  Read(p, "oncomplete", onComplete_, "an operation name");
  Read(p, "oncompletetarget", onCompleteTarget_, "an object");
  if (const iTween::Value* a = p.Find("oncompleteparams")) {
    std::visit(
        [this](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, float>) {
            // A number is stored both as it is and rounded to an integer: 2.5 gives f = 2.5 and i
            // = 3.
            onCompleteArg_.kind = ArgKind::Float;
            onCompleteArg_.f = v;
            onCompleteArg_.i = static_cast<int>(std::lround(v));
          } else if constexpr (std::is_same_v<V, std::string>) {
            onCompleteArg_.kind = ArgKind::String;
            onCompleteArg_.s = v;
          } else if constexpr (std::is_same_v<V, bool>) {
            onCompleteArg_.kind = ArgKind::Bool;
            onCompleteArg_.b = v;
          } else if constexpr (std::is_same_v<V, Ref<GameObject>>) {
            onCompleteArg_.kind = ArgKind::Object;
            onCompleteArg_.object = v;
          } else {
            Log::Error("iTween: 'oncompleteparams' must be a number, text, true or false, or an object");
          }
        },
        *a);
  }
  if (time_ < 0) time_ = 0;
  if (delay_ < 0) delay_ = 0;
  configured_ = true;
  // Must follow the reading of "ignoretimescale", because Now picks its clock by that flag and
  // Update measures against the same clock.
  startedAt_ = Now();
  // With a delay, Begin is left to Update, so the move starts from wherever the object is when the
  // delay ends.
  if (delay_ <= 0) Begin();
}

void iTweenMove::Start() {
  // A copy of a moving object gets a mover with nothing to do.
  if (!configured_) gameObject().RemoveComponent(this);
}

void iTweenMove::Begin() {
  moving_ = true;
  const Transform& t = transform();
  from_ = local_ ? t.localPosition : t.position();
  // An axis that was not given keeps equal ends, so it adds nothing to the distance used for
  // speed.
  to_ = from_;
  if (axis_[0]) to_.x = target_.x;
  if (axis_[1]) to_.y = target_.y;
  if (axis_[2]) to_.z = target_.z;
  // A positive speed overrides the time: a distance of 10 at speed 5 takes 2 seconds. A distance
  // of 0 gives time 0, which Update treats as arrived.
  if (speed_ > 0) time_ = (to_ - from_).length() / speed_;
}

void iTweenMove::Update() {
  // A stopped or replaced move waits for the end of the frame to go; it must not move meanwhile.
  if (!configured_ || finished_ || destroyPending()) return;
  const double elapsed = Now() - startedAt_;
  if (!moving_) {
    if (elapsed < delay_) return;
    Begin();
  }
  // Counted from the end of the delay, not from the frame that noticed it: with a delay of 0.5 and
  // a frame at 0.6, the move is already 0.1 seconds in.
  const double run = elapsed - delay_;
  // The small slack keeps rounding from costing an extra frame. A time of 0 counts as done, which
  // also keeps it out of the division below.
  const bool done = time_ <= 0 || run >= time_ - 1e-6;
  const float e = done ? 1.0f : Evaluate(ease_, static_cast<float>(run / time_));
  const Vec3 at = Lerp(from_, to_, e);
  // Only the axes this move owns are written, so other motion on the rest is left alone.
  Transform& t = transform();
  Vec3 p = local_ ? t.localPosition : t.position();
  if (axis_[0]) p.x = at.x;
  if (axis_[1]) p.y = at.y;
  if (axis_[2]) p.z = at.z;
  if (local_) {
    t.localPosition = p;
  } else {
    t.SetPosition(p);
  }
  if (done) Complete();
}

void iTweenMove::Complete() {
  // Set before the operation is called, so Count no longer includes this move if the handler asks.
  // The members are still used after RemoveComponent, which relies on removal waiting for the end
  // of the frame.
  finished_ = true;
  gameObject().RemoveComponent(this);
  if (onComplete_.empty()) return;
  GameObject* target = onCompleteTarget_ ? onCompleteTarget_.get() : &gameObject();
  if (!target) {
    Log::Error("iTween: the target of '" + onComplete_ + "' is gone");
    return;
  }
  // Every component that has the operation hears it, as a message to the object.
  std::vector<Ref<Component>> receivers;
  // Receivers are gathered before any is called, since an operation may add or remove components
  // of the target. The Ref is checked again before each call, and one that has become empty is
  // skipped.
  for (const auto& c : target->components())
    if (!c->destroyPending() && c->classInfo() && c->classInfo()->FindMethod(onComplete_))
      receivers.emplace_back(c.get());
  if (receivers.empty()) {
    Log::Error("iTween: no component of '" + target->Path() + "' has an operation '" + onComplete_ + "'");
    return;
  }
  for (const Ref<Component>& r : receivers)
    if (Component* c = r.get()) CallOperation(*c, onComplete_, onCompleteArg_);
}

}  // namespace engine

/*
 * Plays clips by writing interpolated values into the transforms and alpha of objects. Bind turns
 * the clips' keys into tracks, each pointing at a shared entry for one path and channel, and notes
 * the starting values there. After that, Update advances the clip time and Evaluate samples the
 * current clip's tracks at it. Bind has to run before the first write, or the noted start pose
 * would already be an animated one; OnEnable and Rebind both call it first.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/meta/class_builder.h"
#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/time/game_time.h"
#include "engine/tween/alpha.h"

namespace engine {
namespace {

float Read(GameObject& o, AnimChannel c) {
  const Transform& t = o.transform();
  switch (c) {
    case AnimChannel::PositionX:
      return t.localPosition.x;
    case AnimChannel::PositionY:
      return t.localPosition.y;
    case AnimChannel::PositionZ:
      return t.localPosition.z;
    case AnimChannel::RotationX:
      return t.localEulerAngles.x;
    case AnimChannel::RotationY:
      return t.localEulerAngles.y;
    case AnimChannel::RotationZ:
      return t.localEulerAngles.z;
    case AnimChannel::ScaleX:
      return t.localScale.x;
    case AnimChannel::ScaleY:
      return t.localScale.y;
    case AnimChannel::ScaleZ:
      return t.localScale.z;
    case AnimChannel::Alpha: {
      float a = 1;
      // Stays 1 if the call writes nothing.
      GetObjectAlpha(o, a);
      return a;
    }
    case AnimChannel::Count:
      break;
  }
  return 0;
}

void Write(GameObject& o, AnimChannel c, float v) {
  Transform& t = o.transform();
  switch (c) {
    case AnimChannel::PositionX:
      t.localPosition.x = v;
      break;
    case AnimChannel::PositionY:
      t.localPosition.y = v;
      break;
    case AnimChannel::PositionZ:
      t.localPosition.z = v;
      break;
    case AnimChannel::RotationX:
      t.localEulerAngles.x = v;
      break;
    case AnimChannel::RotationY:
      t.localEulerAngles.y = v;
      break;
    case AnimChannel::RotationZ:
      t.localEulerAngles.z = v;
      break;
    case AnimChannel::ScaleX:
      t.localScale.x = v;
      break;
    case AnimChannel::ScaleY:
      t.localScale.y = v;
      break;
    case AnimChannel::ScaleZ:
      t.localScale.z = v;
      break;
    case AnimChannel::Alpha:
      SetObjectAlpha(o, Clamp01(v), false);
      break;
    case AnimChannel::Count:
      break;
  }
}

// Holds the first value before the first key and the last value after the last; keys must not be
// empty, which Bind ensures by adding a key to each track it makes. With (0.5, 1) and (2, 4) as
// neighbours, t = 1.25 is halfway through the span of 1.5 and gives 2.5. Where two inner keys
// share a time, the later one counts from that time on, which makes a step.
float Sample(const std::vector<std::pair<float, float>>& keys, float t) {
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const auto& k) { return x < k.first; });
  auto before = after - 1;
  const float span = after->first - before->first;
  return span <= 0 ? after->second : Lerp(before->second, after->second, (t - before->first) / span);
}

}  // namespace

double Animator::Now() const { return Clock().time; }

GameObject* Animator::Resolve(const std::string& path) const {
  // "./hand" is looked up as "hand"; a bare "." or an empty path is the animator's own object.
  std::string_view p = path;
  while (p.substr(0, 2) == "./") p.remove_prefix(2);
  if (p.empty() || p == ".") return &gameObject();
  return gameObject().Find(p);
}

void Animator::Bind() {
  if (!built_) {
    // Tracks are built once, from the clips as they are at the first call.
    built_ = true;
    tracks_.assign(clips.size(), {});
    for (std::size_t ci = 0; ci < clips.size(); ++ci) {
      for (const AnimKey& key : clips[ci].keys) {
        for (int c = 0; c < kAnimChannels; ++c) {
          const auto channel = static_cast<AnimChannel>(c);
          if (!key.has(channel)) continue;
          // Clips share one entry per path and channel, so a property has a single noted value
          // whichever clip moves it.
          auto b = std::find_if(bound_.begin(), bound_.end(),
                                [&](const Bound& x) { return x.channel == channel && x.path == key.path; });
          if (b == bound_.end()) {
            Bound fresh;
            fresh.path = key.path;
            fresh.channel = channel;
            b = bound_.insert(bound_.end(), std::move(fresh));
          }
          // An index rather than a pointer, because bound_ may move its elements as it grows.
          const int index = static_cast<int>(b - bound_.begin());
          auto& list = tracks_[ci];
          auto track = std::find_if(list.begin(), list.end(), [&](const Track& t) { return t.bound == index; });
          if (track == list.end()) track = list.insert(list.end(), Track{index, {}});
          track->keys.emplace_back(key.t, key.get(channel));  // keys arrive in time order
        }
      }
    }
  }
  // Note each property's value the first time its object is found.
  for (Bound& b : bound_) {
    // Each call tries again for objects not found before or gone since; warned keeps the log to
    // one message per entry.
    if (b.resolved && b.object) continue;
    GameObject* o = Resolve(b.path);
    b.object = o;
    if (!o) {
      if (b.warned) continue;
      b.warned = true;
      Log::Warning("Animator on '" + gameObject().Path() + "': no object '" + b.path + "'");
      continue;
    }
    // Read only once: by a later enable the property may hold an animated value, which must not
    // replace the start pose.
    if (!b.resolved) b.original = Read(*o, b.channel);
    b.resolved = true;
  }
}

void Animator::OnEnable() {
  Bind();
  // A clip chosen by Play while disabled survives this one enable; otherwise the first clip
  // starts.
  if (!playRequested_) current_ = 0;
  playRequested_ = false;
  time_ = 0;
  // Without this, the time spent disabled would be added at the next Update.
  last_ = Now();
}

void Animator::Play(const std::string& clipName) {
  // The first clip of that name wins; an unknown name leaves the current clip running.
  auto it = std::find_if(clips.begin(), clips.end(), [&](const AnimClip& c) { return c.name == clipName; });
  if (it == clips.end()) {
    Log::Warning("Animator on '" + gameObject().Path() + "': no clip '" + clipName + "'");
    return;
  }
  current_ = static_cast<int>(it - clips.begin());
  time_ = 0;
  last_ = Now();
  // Nothing is written to the objects here; the next Update does that. Properties that only the
  // former clip animates keep their last values.
  playRequested_ = !isActiveAndEnabled();
}

void Animator::Rebind() {
  // Lets Rebind work before the first enable too: the values are then noted and written back
  // unchanged.
  Bind();
  for (Bound& b : bound_)
    if (GameObject* o = b.resolved ? b.object.get() : nullptr) Write(*o, b.channel, b.original);
  current_ = 0;
  time_ = 0;
  last_ = Now();
}

const AnimClip* Animator::currentClip() const {
  return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? &clips[current_] : nullptr;
}

bool Animator::finished() const {
  const AnimClip* clip = currentClip();
  // True at once for a clip whose length is 0, and never for a looping one.
  return clip && !clip->loop && time_ >= clip->length();
}

void Animator::Update() {
  const double now = Now();
  // Speed scales only the time since the last update, so changing it does not make the clip jump:
  // 0.1 s at speed 2 adds 0.2. A negative speed runs back to 0 and stops there.
  time_ += static_cast<float>(now - last_) * speed;
  last_ = now;
  if (time_ < 0) time_ = 0;
  Evaluate();
}

void Animator::Evaluate() {
  const AnimClip* clip = currentClip();
  if (!clip || current_ >= static_cast<int>(tracks_.size())) return;
  const float length = clip->length();
  float t = time_;
  if (clip->loop) {
    // A clip of length 2 at time 5 is sampled at 1. The test for 0 matters because fmod by zero
    // gives NaN, which would end up in the transforms.
    t = length > 0 ? std::fmod(time_, length) : 0;
  } else {
    t = std::min(time_, length);
  }
  for (const Track& track : tracks_[current_]) {
    Bound& b = bound_[track.bound];
    if (GameObject* o = b.object.get()) Write(*o, b.channel, Sample(track.keys, t));
  }
}

void RegisterAnimClasses() {
  // The static's initialiser runs on the first call only, so repeated calls register the class
  // once.
  static const bool once = [] {
    Class<Animator>("Animator")
        .field("clips", &Animator::clips)
        .field("speed", &Animator::speed)
        .method("Play", &Animator::Play)
        .method("Rebind", &Animator::Rebind);
    return true;
  }();
  (void)once;
}

}  // namespace engine

#include "engine/tween/tweener.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/time/game_time.h"
#include "engine/tween/alpha.h"

namespace engine {
namespace {
// Float steps of a frame rarely add up to exactly 1; this close counts as arrived.
constexpr float kEndSlack = 1e-5f;
}  // namespace

double UITweener::Now() const { return ignoreTimeScale ? Clock().unscaledTime : Clock().time; }

void UITweener::OnEnable() { last_ = Now(); }

void UITweener::Play(bool forward) {
  direction_ = forward ? 1 : -1;
  Wake();
}

void UITweener::Toggle() {
  direction_ = factor_ > 0 ? -direction_ : 1;
  Wake();
}

void UITweener::Wake() {
  if (enabled()) return;  // under way: it only turns around
  started_ = false;       // a play from rest waits out the delay again
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  started_ = false;
  factor_ = direction_ < 0 ? 1.0f : 0.0f;
  last_ = Now();
  Apply(Evaluate(method, factor_));
}

void UITweener::Sample(float t) { Apply(Evaluate(method, Clamp01(t))); }

void UITweener::ResetAndPlay(UITweener& tween) {
  tween.direction_ = 1;
  tween.ResetToBeginning();
  tween.PlayForward();
}

void UITweener::Update() {
  const double now = Now();
  // Time since the tween last ran, or since it was played or reset in this frame.
  float dt = static_cast<float>(now - last_);
  last_ = now;
  if (!started_) {
    started_ = true;
    delayLeft_ = delay;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    dt = -delayLeft_;  // the part of this frame after the delay counts
    delayLeft_ = 0;
  }
  if (duration <= 0) {
    factor_ = direction_ > 0 ? 1.0f : 0.0f;
    Apply(Evaluate(method, factor_));
    Finish();
    return;
  }
  factor_ += dt / duration * static_cast<float>(direction_);
  switch (style) {
    case Style::Once:
      if ((direction_ > 0 && factor_ >= 1 - kEndSlack) || (direction_ < 0 && factor_ <= kEndSlack)) {
        factor_ = direction_ > 0 ? 1.0f : 0.0f;
        Apply(Evaluate(method, factor_));
        Finish();
        return;
      }
      break;
    case Style::Loop:
      if (factor_ > 1 || factor_ < 0) factor_ -= std::floor(factor_);
      break;
    case Style::PingPong:
      // Bounce off either end; a long frame may bounce more than once.
      for (int bounces = 0; (factor_ > 1 || factor_ < 0) && bounces < 8; ++bounces) {
        factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
        direction_ = -direction_;
      }
      factor_ = Clamp01(factor_);
      break;
  }
  Apply(Evaluate(method, factor_));
}

void UITweener::Finish() {
  // Disabled before the event, so that a handler may play the tween again.
  SetEnabled(false);
  onFinished.Invoke();
}

Vec3 TweenPosition::value() const { return worldSpace ? transform().position() : transform().localPosition; }
void TweenPosition::SetValue(Vec3 v) {
  if (worldSpace) {
    transform().SetPosition(v);
  } else {
    transform().localPosition = v;
  }
}

Vec3 TweenScale::value() const { return transform().localScale; }
void TweenScale::SetValue(Vec3 v) { transform().localScale = v; }

Vec3 TweenRotation::value() const { return transform().localEulerAngles; }
void TweenRotation::SetValue(Vec3 v) { transform().localEulerAngles = v; }

float TweenAlpha::value() const {
  float a = 1;
  GetObjectAlpha(gameObject(), a);
  return a;
}
void TweenAlpha::SetValue(float a) { SetObjectAlpha(gameObject(), Clamp01(a), includeChildren); }

}  // namespace engine

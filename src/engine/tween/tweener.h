#pragma once
// Scene tweens: a factor t runs from 0 to 1 over `duration` seconds of game time (after `delay`),
// eased by `method`, forward or in reverse, and each frame the tween applies its value for t.
// A tween runs while it is enabled: playing enables it, and a finished Once tween disables
// itself and then raises onFinished, so a handler may play it again. Several tweens of one kind
// on one object are told apart by their order on the object.
#include "engine/math/vec.h"
#include "engine/meta/event.h"
#include "engine/object/component.h"
#include "engine/tween/easing.h"

namespace engine {

class UITweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };

  float duration = 1;  // seconds; 0 jumps straight to the end
  float delay = 0;     // seconds before each play from rest, and again after every reset
  Style style = Style::Once;
  Ease method = Ease::Linear;
  bool ignoreTimeScale = false;  // run on real time instead of game time
  int tweenGroup = 0;
  Event onFinished;  // once per completed Once play, after the end value is applied

  // Plays towards the end (forward) or towards the start; enables the tween. A running tween
  // keeps its factor and only turns around; a tween at rest waits out its delay first. A
  // finished one played the same way again finishes after the delay (ResetAndPlay runs it again
  // from its start).
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Turns a tween that has moved away from its start around; plays a tween at its start forward.
  void Toggle();
  // Back to the beginning for the current direction (t = 0 forward, 1 in reverse) with that
  // value applied; the delay counts again from the next run.
  void ResetToBeginning();
  // Applies the value for factor t (eased) without changing the tween's own factor.
  void Sample(float t);

  float tweenFactor() const { return factor_; }
  // +1 forward, -1 in reverse.
  int direction() const { return direction_; }
  // Takes the object's current value as the start (or the end) value.
  virtual void SetStartToCurrentValue() = 0;
  virtual void SetEndToCurrentValue() = 0;

  // Plays a tween forward from its start (t = 0, start value applied), whichever way it last
  // ran; restarts a running one.
  static void ResetAndPlay(UITweener& tween);

  void OnEnable() override;
  void Update() override;

 protected:
  // Applies the value for an eased factor (may lie outside 0..1 for overshooting curves).
  virtual void Apply(float easedFactor) = 0;

 private:
  void Finish();
  void Wake();
  double Now() const;
  float factor_ = 0;
  int direction_ = 1;
  bool started_ = false;  // the delay has been set up for this run
  float delayLeft_ = 0;
  double last_ = 0;  // clock reading when the tween last moved
};

inline void ResetAndPlay(UITweener& tween) { UITweener::ResetAndPlay(tween); }

// A tween between two values of one kind: `from` at the start, `to` at the end.
template <class V>
class ValueTween : public UITweener {
 public:
  V from{}, to{};
  virtual V value() const = 0;
  virtual void SetValue(V v) = 0;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

 protected:
  void Apply(float f) override { SetValue(Lerp(from, to, f)); }
};

// Moves the local position (or the world position when worldSpace is set).
class TweenPosition : public ValueTween<Vec3> {
 public:
  bool worldSpace = false;
  Vec3 value() const override;
  void SetValue(Vec3 v) override;
};

// Scales the local scale.
class TweenScale : public ValueTween<Vec3> {
 public:
  TweenScale() { from = to = Vec3::one(); }
  Vec3 value() const override;
  void SetValue(Vec3 v) override;
};

// Turns the local rotation, in euler degrees (z turns in the picture plane).
class TweenRotation : public ValueTween<Vec3> {
 public:
  Vec3 value() const override;
  void SetValue(Vec3 v) override;
};

// Fades the alpha of the object's renderers, and with includeChildren of every renderer below.
class TweenAlpha : public ValueTween<float> {
 public:
  TweenAlpha() { from = to = 1; }
  bool includeChildren = false;
  float value() const override;  // the first renderer's alpha (1 when there is none)
  void SetValue(float a) override;
};

// Registers the tween classes, their enumerations and the move-to helper's component.
void RegisterTweenClasses();

}  // namespace engine

#pragma once
// Easing curves: map a tween's linear factor 0..1 to the eased factor. Every curve starts at
// exactly 0 and ends at exactly 1, so a finished tween always lands on its end value.
#include <span>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  // The simple curves scene tweens pick most often (gentle sine shapes).
  EaseIn,
  EaseOut,
  EaseInOut,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBounce,
  OutBounce,
  InOutBounce,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  Spring,  // overshoots and settles, like a released spring
};

// The eased factor; t is clamped to 0..1.
float Evaluate(Ease ease, float t);

struct EaseName {
  std::string_view name;
  Ease ease;
};
// Every accepted name: the tweening library's ("easeInOutExpo", "spring", ...) and the scene
// tweens' ("EaseIn", "BounceOut", ...). Several names may share one curve.
std::span<const EaseName> EaseNames();
// Looks a curve up by any of its names, ignoring case.
bool FindEase(std::string_view name, Ease& out);
// The tweening library's name of a curve ("easeOutExpo").
std::string_view NameOf(Ease ease);

}  // namespace engine

/*
 * Turns a linear factor into an eased one and maps curves to and from their names. Evaluate fixes
 * both ends itself and hands the values between them to Curve, which picks a tweeny curve or the
 * spring formula. Name lookups in both directions walk one constant table, so its contents and
 * order decide what they return.
 */
#include "engine/tween/easing.h"

#include <tweeny/tweeny.h>

#include <cctype>
#include <cmath>
#include <cstdint>  // tweeny needs it and does not include it

namespace engine {
namespace {

using E = tweeny::easing;

// Running the curve from 0 to 1 makes its result the eased factor itself. The ends are floats so
// that tweeny calculates in float.
template <class Curve>
float Run(const Curve& curve, float t) {
  return curve.run(t, 0.0f, 1.0f);
}

// A damped swing past the end: quick at first, settles on 1.
float SpringCurve(float t) {
  constexpr float kPi = 3.14159265358979323846f;
  // The last factor brings the swing to nothing at t = 1, where the exponential alone would leave
  // a remainder. At t = 1/3 the cosine is -1, so the result is 1 + 0.135 * 0.667, about 1.09: past
  // the end before it settles.
  return 1.0f - std::exp(-6.0f * t) * std::cos(3.0f * kPi * t) * (1.0f - t);
}

// Order matters where a curve has two names: NameOf returns the first match, so InBounce gives
// "easeInBounce" and not "BounceIn". Further aliases belong after the main name. FindEase accepts
// them all.
constexpr EaseName kNames[] = {
    {"linear", Ease::Linear},
    {"EaseIn", Ease::EaseIn},
    {"EaseOut", Ease::EaseOut},
    {"EaseInOut", Ease::EaseInOut},
    {"easeInQuad", Ease::InQuad},
    {"easeOutQuad", Ease::OutQuad},
    {"easeInOutQuad", Ease::InOutQuad},
    {"easeInCubic", Ease::InCubic},
    {"easeOutCubic", Ease::OutCubic},
    {"easeInOutCubic", Ease::InOutCubic},
    {"easeInQuart", Ease::InQuart},
    {"easeOutQuart", Ease::OutQuart},
    {"easeInOutQuart", Ease::InOutQuart},
    {"easeInQuint", Ease::InQuint},
    {"easeOutQuint", Ease::OutQuint},
    {"easeInOutQuint", Ease::InOutQuint},
    {"easeInSine", Ease::InSine},
    {"easeOutSine", Ease::OutSine},
    {"easeInOutSine", Ease::InOutSine},
    {"easeInExpo", Ease::InExpo},
    {"easeOutExpo", Ease::OutExpo},
    {"easeInOutExpo", Ease::InOutExpo},
    {"easeInCirc", Ease::InCirc},
    {"easeOutCirc", Ease::OutCirc},
    {"easeInOutCirc", Ease::InOutCirc},
    {"easeInBounce", Ease::InBounce},
    {"easeOutBounce", Ease::OutBounce},
    {"easeInOutBounce", Ease::InOutBounce},
    {"easeInBack", Ease::InBack},
    {"easeOutBack", Ease::OutBack},
    {"easeInOutBack", Ease::InOutBack},
    {"easeInElastic", Ease::InElastic},
    {"easeOutElastic", Ease::OutElastic},
    {"easeInOutElastic", Ease::InOutElastic},
    {"spring", Ease::Spring},
    // Scene tweens name their bounce curves this way.
    {"BounceIn", Ease::InBounce},
    {"BounceOut", Ease::OutBounce},
};

// The casts to unsigned char are needed because tolower is undefined for negative char values
// other than EOF.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// EaseIn, EaseOut and EaseInOut share the sine curves but stay separate enumerators, so each keeps
// its own name. With no default case, a compiler can warn when a new enumerator is not handled.
float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::EaseIn:
    case Ease::InSine:
      return Run(E::sinusoidalIn, t);
    case Ease::EaseOut:
    case Ease::OutSine:
      return Run(E::sinusoidalOut, t);
    case Ease::EaseInOut:
    case Ease::InOutSine:
      return Run(E::sinusoidalInOut, t);
    case Ease::InQuad:
      return Run(E::quadraticIn, t);
    case Ease::OutQuad:
      return Run(E::quadraticOut, t);
    case Ease::InOutQuad:
      return Run(E::quadraticInOut, t);
    case Ease::InCubic:
      return Run(E::cubicIn, t);
    case Ease::OutCubic:
      return Run(E::cubicOut, t);
    case Ease::InOutCubic:
      return Run(E::cubicInOut, t);
    case Ease::InQuart:
      return Run(E::quarticIn, t);
    case Ease::OutQuart:
      return Run(E::quarticOut, t);
    case Ease::InOutQuart:
      return Run(E::quarticInOut, t);
    case Ease::InQuint:
      return Run(E::quinticIn, t);
    case Ease::OutQuint:
      return Run(E::quinticOut, t);
    case Ease::InOutQuint:
      return Run(E::quinticInOut, t);
    case Ease::InExpo:
      return Run(E::exponentialIn, t);
    case Ease::OutExpo:
      return Run(E::exponentialOut, t);
    case Ease::InOutExpo:
      return Run(E::exponentialInOut, t);
    case Ease::InCirc:
      return Run(E::circularIn, t);
    case Ease::OutCirc:
      return Run(E::circularOut, t);
    case Ease::InOutCirc:
      return Run(E::circularInOut, t);
    case Ease::InBounce:
      return Run(E::bounceIn, t);
    case Ease::OutBounce:
      return Run(E::bounceOut, t);
    case Ease::InOutBounce:
      return Run(E::bounceInOut, t);
    case Ease::InBack:
      return Run(E::backIn, t);
    case Ease::OutBack:
      return Run(E::backOut, t);
    case Ease::InOutBack:
      return Run(E::backInOut, t);
    case Ease::InElastic:
      return Run(E::elasticIn, t);
    case Ease::OutElastic:
      return Run(E::elasticOut, t);
    case Ease::InOutElastic:
      return Run(E::elasticInOut, t);
    case Ease::Spring:
      return SpringCurve(t);
  }
  // Reached only by a value outside the enumeration, which then moves linearly.
  return t;
}

}  // namespace

// Only the ends are fixed to 0 and 1. Between them the back, elastic and spring curves can leave
// that range, so a caller that needs a bounded value must clamp the result.
float Evaluate(Ease ease, float t) {
  // The exponential curves only approach their ends, so the ends are pinned here.
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

std::span<const EaseName> EaseNames() { return kNames; }

// On failure out is left untouched, so a caller can preset a default and keep it when the name is
// unknown.
bool FindEase(std::string_view name, Ease& out) {
  for (const EaseName& n : kNames)
    if (SameIgnoringCase(n.name, name)) {
      out = n.ease;
      return true;
    }
  return false;
}

std::string_view NameOf(Ease ease) {
  for (const EaseName& n : kNames)
    if (n.ease == ease) return n.name;
  return "linear";
}

}  // namespace engine

/*
 * Describes the tween enums and component classes to the class builder, so that their fields and
 * methods can be reached by name. The first call does all the work and later calls do nothing.
 */
#include "engine/meta/class_builder.h"
#include "engine/tween/itween.h"
#include "engine/tween/tweener.h"

namespace engine {

void RegisterTweenClasses() {
  // The initialiser of a static local runs once, even if several threads arrive together.
  static const bool once = [] {
    Enum<UITweener::Style>()
        .value("Once", UITweener::Style::Once)
        .value("Loop", UITweener::Style::Loop)
        .value("PingPong", UITweener::Style::PingPong);
    Enum<Ease> ease;
    ease.value("Linear", Ease::Linear);
    // Taken from the easing table, so a name added there is registered here too. "Linear" is added
    // by hand because the table spells it in lower case.
    for (const EaseName& n : EaseNames()) ease.value(std::string(n.name), n.ease);

    // "method" and "easing" are two names for the same member, so setting either changes the
    // curve.
    Class<UITweener>("UITweener")
        .field("duration", &UITweener::duration)
        .field("delay", &UITweener::delay)
        .field("style", &UITweener::style)
        .field("method", &UITweener::method)
        .field("easing", &UITweener::method)
        .field("ignoreTimeScale", &UITweener::ignoreTimeScale)
        .field("tweenGroup", &UITweener::tweenGroup)
        .field("onFinished", &UITweener::onFinished)
        .method("PlayForward", &UITweener::PlayForward)
        .method("PlayReverse", &UITweener::PlayReverse)
        .method("Play", &UITweener::Play)
        .method("Toggle", &UITweener::Toggle)
        .method("ResetToBeginning", &UITweener::ResetToBeginning)
        .method("Sample", &UITweener::Sample);
    Class<TweenPosition>("TweenPosition")
        .base<UITweener>()
        .field("from", &TweenPosition::from)
        .field("to", &TweenPosition::to)
        .field("worldSpace", &TweenPosition::worldSpace);
    Class<TweenScale>("TweenScale").base<UITweener>().field("from", &TweenScale::from).field("to", &TweenScale::to);
    Class<TweenRotation>("TweenRotation")
        .base<UITweener>()
        .field("from", &TweenRotation::from)
        .field("to", &TweenRotation::to);
    Class<TweenAlpha>("TweenAlpha")
        .base<UITweener>()
        .field("from", &TweenAlpha::from)
        .field("to", &TweenAlpha::to)
        .field("includeChildren", &TweenAlpha::includeChildren);
    // Registered without fields: a move gets its settings through Setup.
    Class<iTweenMove>("iTweenMove");
    return true;
  }();
  (void)once;
}

}  // namespace engine

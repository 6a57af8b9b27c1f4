#pragma once
// The girl's blink, the same on every screen she is on: her closed eyes show for half a second,
// then two and a half seconds open, again and again from half a second after the screen starts.
// The screen keeps its two steps BlinkOnOne and BlinkOffOne (they say which eyes close) and calls
// these; a step that needs her eyes still stops the loop and starts it again when done.
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace game::blink {

inline constexpr const char* kClose = "BlinkOnOne";
inline constexpr const char* kOpen = "BlinkOffOne";
inline constexpr float kFirst = 0.5f;
inline constexpr float kClosedFor = 0.5f;
inline constexpr float kOpenFor = 2.5f;

// The first blink, `kFirst` after the screen starts.
template <class Screen>
void Start(Screen& screen) {
  screen.After(kClose, kFirst, &Screen::BlinkOnOne);
}

// Eyes closed; they open again after `kClosedFor`.
template <class Screen>
void Close(Screen& screen, engine::GameObject& closedEyes) {
  screen.CancelInvoke(kClose);
  closedEyes.SetActive(true);
  screen.After(kOpen, kClosedFor, &Screen::BlinkOffOne);
}

// Eyes open; they close again after `kOpenFor`.
template <class Screen>
void Open(Screen& screen, engine::GameObject& closedEyes) {
  screen.CancelInvoke(kOpen);
  closedEyes.SetActive(false);
  screen.After(kClose, kOpenFor, &Screen::BlinkOnOne);
}

// No more blinking until Resume.
inline void Stop(engine::Component& screen) {
  screen.CancelInvoke(kOpen);
  screen.CancelInvoke(kClose);
}

// The loop goes on `after` seconds from now with her eyes opening.
template <class Screen>
void Resume(Screen& screen, float after) {
  screen.After(kOpen, after, &Screen::BlinkOffOne);
}

}  // namespace game::blink

#pragma once
// The leave dialog of the mini-game screens: the back key shows the backdrop `BG` and slides the
// dialog `backDialog` in with its position tween; both of its buttons close it, and Yes then goes
// back to the level map. Each screen keeps its own fields and operations and calls these.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace game {

class LeaveDialog {
 public:
  using Object = engine::Ref<engine::GameObject>;
  // While the backdrop shows, the dialog counts as open.
  static bool IsOpen(const Object& BG);
  // Shows both and slides the dialog in from the start of its tween.
  static void Open(const Object& BG, const Object& backDialog);
  // Hides both; the dialog's tween goes back to its start for the next opening.
  static void Close(const Object& BG, const Object& backDialog);
  // Closes it, then pops the screens down to the level map.
  static void LeaveToMap(const Object& BG, const Object& backDialog);
};

}  // namespace game

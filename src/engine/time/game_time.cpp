/*
 * Provides the one shared clock, made on first use.
 */
#include "engine/time/game_time.h"

namespace engine {
GameTime& Clock() {
  static GameTime clock;
  return clock;
}
}  // namespace engine

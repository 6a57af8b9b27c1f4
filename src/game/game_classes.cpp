#include "game/game_classes.h"

#ifdef DAZZLE_HAS_GAME_CORE
#include "game/core/core_classes.h"
#endif
#ifdef DAZZLE_HAS_GAME_SERVICES
#include "game/services/services_classes.h"
#endif
#ifdef DAZZLE_HAS_GAME_SCREENS_STARTUP
#include "game/screens/startup/startup_classes.h"
#endif
#ifdef DAZZLE_HAS_GAME_SCREENS_SELECTION
#include "game/screens/selection/selection_classes.h"
#endif

namespace game {

void RegisterGameClasses() {
#ifdef DAZZLE_HAS_GAME_CORE
  RegisterCoreClasses();
#endif
#ifdef DAZZLE_HAS_GAME_SERVICES
  RegisterServicesClasses();
#endif
#ifdef DAZZLE_HAS_GAME_SCREENS_STARTUP
  RegisterStartupClasses();
#endif
#ifdef DAZZLE_HAS_GAME_SCREENS_SELECTION
  RegisterSelectionClasses();
#endif
}

}  // namespace game

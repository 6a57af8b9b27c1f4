#pragma once
// Adds an engine service's frame hooks to a world once. A second call for the same world does
// nothing; a new world gets them afresh.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/object/world.h"

namespace engine {

class FrameHooks {
 public:
  using List = std::vector<std::pair<FramePhase, std::function<void()>>>;

  // True when the hooks were added now, false when this world already had them.
  bool Install(World& world, const List& hooks) {
    if (worldSerial_ == world.serial()) return false;
    for (const auto& [phase, fn] : hooks) world.AddHook(phase, fn);
    worldSerial_ = world.serial();
    return true;
  }

 private:
  std::uint64_t worldSerial_ = 0;
};

}  // namespace engine

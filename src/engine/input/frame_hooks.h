#pragma once
// Adds an engine service's frame hooks to a world once. A second call for the same world does
// nothing; a new world (even one built at the same address) gets them afresh, because the hooks
// carry a token that dies with the world's hook list.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/world.h"

namespace engine {

class FrameHooks {
 public:
  using List = std::vector<std::pair<FramePhase, std::function<void()>>>;

  // True when the hooks were added now, false when this world already had them.
  bool Install(World& world, const List& hooks) {
    if (world_ == &world && !alive_.expired()) return false;
    auto token = std::make_shared<char>();
    for (const auto& [phase, fn] : hooks) world.AddHook(phase, [token, fn] { fn(); });
    world_ = &world;
    alive_ = token;
    return true;
  }

 private:
  const World* world_ = nullptr;
  std::weak_ptr<char> alive_;
};

}  // namespace engine

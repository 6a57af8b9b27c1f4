#pragma once
// Anything drawn with a colour (sprite renderers, UI images, UI texts): fades and tints change it
// through this interface without knowing which kind of renderer they hold.
#include <vector>

#include "engine/math/vec.h"
#include "engine/object/game_object.h"

namespace engine {

class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

// The colour targets among an object's components, in component order.
inline std::vector<IColorTarget*> ColorTargetsOf(const GameObject& object) {
  std::vector<IColorTarget*> out;
  for (const auto& c : object.components())
    if (auto* t = dynamic_cast<IColorTarget*>(c.get()); t && !c->destroyPending()) out.push_back(t);
  return out;
}

}  // namespace engine

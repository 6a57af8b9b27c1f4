#pragma once
// Weak handles: a slot index plus the slot's generation. Zero is none. A handle to a destroyed
// object reads as none, also after its slot has been reused.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
  constexpr std::uint64_t key() const { return (std::uint64_t(index) << 32) | generation; }
};

// Thrown when a scene leaves out something the code needs: a reference that is none, a list that is
// too short. The engine catches it at the edge of every handler and logs it.
class SceneContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine

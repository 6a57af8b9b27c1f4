#include "engine/platform/random.h"

#include <cmath>
#include <random>

namespace engine::Random {
namespace {

constexpr std::uint64_t kDefaultSeed = 1;

// The engine's output is fixed by the standard, unlike the std distributions.
std::mt19937_64& engine() {
  static std::mt19937_64 e(kDefaultSeed);
  return e;
}

std::uint32_t Next32() { return static_cast<std::uint32_t>(engine()() >> 32); }

// Lemire's multiply-and-reject: exactly uniform in [0, span) for 0 < span <= 2^32 - 1.
std::uint32_t Below(std::uint32_t span) {
  std::uint64_t m = static_cast<std::uint64_t>(Next32()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(Next32()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

}  // namespace

void Seed(std::uint64_t seed) { engine().seed(seed); }

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

float Value() {
  // 24 random bits fill a float's mantissa exactly, so every value is below 1.
  return static_cast<float>(engine()() >> 40) * 0x1p-24f;
}

float Range(float min, float max) {
  if (!(max > min)) return min;
  // In double so that even the widest float range cannot overflow.
  const auto v = static_cast<float>(min + (static_cast<double>(max) - min) * Value());
  // Rounding can land on max itself; keep the range half-open.
  return v < max ? v : std::nextafter(max, min);
}

}  // namespace engine::Random

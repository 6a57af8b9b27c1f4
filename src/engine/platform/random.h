#pragma once
// The game's one random source. Seeded with a fixed value so a headless run repeats exactly;
// the mapping from raw bits to ranges is our own, so sequences are the same with every
// standard library. Used from the main thread only.
#include <cstdint>

namespace engine::Random {

void Seed(std::uint64_t seed);
// Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Uniform in [min, max); returns min when max <= min.
float Range(float min, float max);
// Uniform in [0, 1).
float Value();

}  // namespace engine::Random

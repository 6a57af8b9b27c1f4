/*
 * Checks that the seeded generator repeats its sequence and that its integer and float ranges keep
 * their bounds and spread evenly. Random keeps its state between calls, so tests that depend on a
 * sequence seed it first. Ranges include their start and exclude their end, except that an empty
 * or reversed one gives its start.
 */
#include "engine/platform/random.h"

#include <climits>
#include <map>
#include <vector>

#include "gtest/gtest.h"

namespace engine {
namespace {

std::vector<int> Draws(std::uint64_t seed, int count) {
  Random::Seed(seed);
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(Random::Range(0, 1000));
  return out;
}

TEST(RandomTest, TheSameSeedRepeatsTheSequence) {
  const auto first = Draws(7, 100);
  EXPECT_EQ(Draws(7, 100), first);
  EXPECT_NE(Draws(8, 100), first);
  Random::Seed(7);
  const float a = Random::Value();
  Random::Seed(7);
  EXPECT_EQ(Random::Value(), a);
}

// Recorded once: a change here means saved replays and headless runs no longer repeat.
TEST(RandomTest, SequenceIsTheSameInEveryBuild) {
  EXPECT_EQ(Draws(1, 8), (std::vector<int>{133, 136, 451, 21, 350, 911, 470, 74}));
}

TEST(RandomTest, IntegerRangeStaysInsideAndHitsEveryValue) {
  Random::Seed(3);
  std::map<int, int> seen;
  for (int i = 0; i < 7000; ++i) {
    const int v = Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 7u);
  // 7000 draws over 7 values give about 1000 each; 150 is some five standard deviations.
  for (const auto& [value, count] : seen) EXPECT_NEAR(count, 1000, 150) << value;
  for (int i = 0; i < 1000; ++i) {
    // This span is 2^32 - 1, more than an int can hold.
    const int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

// With span 3 * 2^30 a plain modulo would put half of all draws in the lowest third.
TEST(RandomTest, WideRangesAreUnbiased) {
  Random::Seed(5);
  const int low = INT_MIN;
  // Added in 64 bits because 3 * 2^30 does not fit an int; the sum, 2^30, does.
  const int high = static_cast<int>(static_cast<std::int64_t>(INT_MIN) + (std::int64_t{3} << 30));
  const int third = INT_MIN + (1 << 30);
  int inLowestThird = 0;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) inLowestThird += Random::Range(low, high) < third ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(inLowestThird) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, EmptyRangesGiveTheirStart) {
  const std::pair<int, int> ints[] = {{5, 5}, {5, 3}, {INT_MAX, INT_MIN}, {0, -1}};
  for (auto [a, b] : ints) EXPECT_EQ(Random::Range(a, b), a) << a << ", " << b;
  const std::pair<float, float> floats[] = {{1.5f, 1.5f}, {2.0f, -2.0f}};
  for (auto [a, b] : floats) EXPECT_EQ(Random::Range(a, b), a) << a << ", " << b;
}

TEST(RandomTest, FloatsStayInTheirHalfOpenRange) {
  Random::Seed(11);
  double sum = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    sum += v;
    const float r = Random::Range(-2.0f, 6.0f);
    ASSERT_GE(r, -2.0f);
    ASSERT_LT(r, 6.0f);
    // The upper bound is the very next float after 1, so 1 is the only result allowed; rounding up
    // would reach the excluded end.
    const float tiny = Random::Range(1.0f, 1.0000001f);
    ASSERT_GE(tiny, 1.0f);
    ASSERT_LT(tiny, 1.0000001f);
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
  // The width, 6e38, is beyond the largest float, so computing it in float would give infinity.
  const float wide = Random::Range(-3.0e38f, 3.0e38f);
  EXPECT_TRUE(wide >= -3.0e38f && wide < 3.0e38f);
}

}  // namespace
}  // namespace engine

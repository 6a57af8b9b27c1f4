#include "engine/platform/parallel_for.h"

#include <atomic>
#include <vector>

#include "gtest/gtest.h"

namespace engine {
namespace {

// Every piece runs exactly once, on one thread or several, for more pieces than threads and fewer,
// and again on the next run of the same threads.
TEST(ParallelForTest, EveryPieceRunsOnceOnEveryRun) {
  for (int threads : {1, 3, 8}) {
    ParallelFor parallel(threads);
    for (int count : {0, 1, 2, 7, 200}) {
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
      parallel.Run(count, [&](int i) { runs[static_cast<std::size_t>(i)]++; });
      for (int i = 0; i < count; ++i)
        EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << threads << " threads, piece " << i << " of " << count;
    }
  }
}

}  // namespace
}  // namespace engine

#include "desktop/soft/soft_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

// Every piece runs exactly once, on one thread or several, for more pieces than threads and
// fewer, round after round with no pause between them, as frames come: threads still waking for
// a round gone by must not run a piece of the next one, nor a piece twice.
TEST(SoftWorkersTest, EveryPieceRunsOnceInEveryRoundBackToBack) {
  for (int threads : {1, 3, 8}) {
    desktop::SoftWorkers workers(threads);
    EXPECT_EQ(workers.threads(), threads);
    for (int round = 0; round < 400; ++round) {
      const int counts[] = {0, 1, 2, 7, 45, 200};
      const int count = counts[round % 6];
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
      std::vector<int> written(static_cast<std::size_t>(count), 0);
      workers.Run(count, [&](int i) {
        runs[static_cast<std::size_t>(i)]++;
        written[static_cast<std::size_t>(i)] = round + 1;  // plain memory, read after Run
      });
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1)
            << threads << " threads, round " << round << ", piece " << i << " of " << count;
        ASSERT_EQ(written[static_cast<std::size_t>(i)], round + 1) << "Run returned before piece " << i << " was done";
      }
    }
  }
}

// The threads share the pieces, the calling thread among them: each piece waits until the caller
// has taken one and a second piece has started, which only another thread can do. With as many
// pieces as threads, the other threads can hold all but one.
TEST(SoftWorkersTest, TheCallerAndTheOtherThreadsShareThePieces) {
  desktop::SoftWorkers workers(4);
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> started{0};
  std::atomic<bool> callerWorks{false};
  std::vector<std::thread::id> by(4);
  workers.Run(4, [&](int i) {
    started++;
    if (std::this_thread::get_id() == caller) callerWorks = true;
    while (started.load() < 2 || !callerWorks.load()) std::this_thread::yield();
    by[static_cast<std::size_t>(i)] = std::this_thread::get_id();
  });
  const std::set<std::thread::id> seen(by.begin(), by.end());
  EXPECT_GE(seen.size(), 2u);
  EXPECT_TRUE(seen.contains(caller));
}

// More pieces than one round's word holds run in several rounds, each piece still once.
TEST(SoftWorkersTest, RunsMorePiecesThanOneRoundHolds) {
  desktop::SoftWorkers workers(3);
  const int count = (1 << 20) + 3;
  std::vector<std::atomic<unsigned char>> runs(static_cast<std::size_t>(count));
  workers.Run(count, [&](int i) { runs[static_cast<std::size_t>(i)]++; });
  int wrong = 0;
  for (const auto& r : runs) wrong += r.load() != 1;
  EXPECT_EQ(wrong, 0);
}

}  // namespace

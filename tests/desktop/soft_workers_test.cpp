#include "desktop/soft/soft_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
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

// Every thread ends when the workers go, however soon after a round: a thread that is waking for
// the last round as the destructor rings to stop must not go back to sleep (a game that hangs on
// quitting). The window is short, so it is tried many times.
TEST(SoftWorkersTest, EveryThreadEndsWhenTheWorkersGoRightAfterARound) {
  for (int attempt = 0; attempt < 2000; ++attempt) {
    desktop::SoftWorkers workers(16);
    std::atomic<int> runs{0};
    workers.Run(attempt % 3, [&](int) { runs++; });
    ASSERT_EQ(runs.load(), attempt % 3);
  }  // each destructor joins its threads: a thread asleep for good hangs the test here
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

// Pieces drawn aside are each kept exactly once, on one thread or several, round after round
// with no pause between them; what a piece kept holds is there when RunAside returns.
TEST(SoftWorkersTest, EveryPieceDrawnAsideIsKeptOnceInEveryRound) {
  for (int threads : {1, 3, 8}) {
    desktop::SoftWorkers workers(threads);
    for (int round = 0; round < 400; ++round) {
      const int counts[] = {0, 1, 2, 7, 45, 200};
      const int count = counts[round % 6];
      std::vector<std::vector<int>> slots(static_cast<std::size_t>(workers.threads()),
                                          std::vector<int>(static_cast<std::size_t>(count), 0));
      std::vector<std::atomic<int>> kept(static_cast<std::size_t>(count));
      std::vector<int> placed(static_cast<std::size_t>(count), 0);
      workers.RunAside(
          count,
          [&](int i, int slot) {
            slots[static_cast<std::size_t>(slot)][static_cast<std::size_t>(i)] = round * 1000 + i;
          },
          [&](int i, int slot) {
            kept[static_cast<std::size_t>(i)]++;
            placed[static_cast<std::size_t>(i)] = slots[static_cast<std::size_t>(slot)][static_cast<std::size_t>(i)];
          });
      workers.Settle();
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(kept[static_cast<std::size_t>(i)].load(), 1)
            << threads << " threads, round " << round << ", piece " << i << " of " << count;
        ASSERT_EQ(placed[static_cast<std::size_t>(i)], round * 1000 + i) << "piece " << i << " kept undrawn";
      }
    }
  }
}

// A thread held in the middle of a piece (as the system pauses one) holds up no one: the calling
// thread draws that piece again, keeps its own copy and returns while the held one still draws.
// The held thread, let go, finishes its copy, which is not kept, and Settle waits for it.
TEST(SoftWorkersTest, APieceHeldByAPausedThreadIsDrawnAgainByTheCaller) {
  desktop::SoftWorkers workers(4);
  const int count = 12;
  std::atomic<int> held{-1};  // the piece a worker thread is held in
  std::atomic<bool> letGo{false}, heldFinished{false};
  std::mutex m;
  std::vector<std::vector<int>> drawnOn(static_cast<std::size_t>(count));
  std::vector<int> keptFrom(static_cast<std::size_t>(count), -1);
  std::vector<int> timesKept(static_cast<std::size_t>(count), 0);
  workers.RunAside(
      count,
      [&](int i, int slot) {
        {
          std::lock_guard<std::mutex> hold(m);
          drawnOn[static_cast<std::size_t>(i)].push_back(slot);
        }
        int none = -1;
        if (slot != 0 && held.compare_exchange_strong(none, i)) {
          while (!letGo.load()) std::this_thread::yield();
          heldFinished = true;
          return;
        }
        // The caller's first pieces wait until a worker thread is held, so that one is.
        while (slot == 0 && held.load() < 0) std::this_thread::yield();
      },
      [&](int i, int slot) {
        std::lock_guard<std::mutex> hold(m);
        keptFrom[static_cast<std::size_t>(i)] = slot;
        timesKept[static_cast<std::size_t>(i)]++;
      });
  const int h = held.load();
  ASSERT_GE(h, 0);
  EXPECT_FALSE(heldFinished.load()) << "RunAside waited for the held thread";
  {
    std::lock_guard<std::mutex> hold(m);
    EXPECT_EQ(keptFrom[static_cast<std::size_t>(h)], 0) << "the held piece is kept from the caller's copy";
    for (int i = 0; i < count; ++i) EXPECT_EQ(timesKept[static_cast<std::size_t>(i)], 1) << "piece " << i;
    EXPECT_EQ(drawnOn[static_cast<std::size_t>(h)].size(), 2u);
  }
  // At least that one (on a busy machine the system may pause another for long).
  EXPECT_GE(workers.redrawn(), 1);
  EXPECT_GE(workers.keptSecond(), 1);
  letGo = true;
  workers.Settle();
  EXPECT_TRUE(heldFinished.load());
  std::lock_guard<std::mutex> hold(m);
  EXPECT_EQ(timesKept[static_cast<std::size_t>(h)], 1) << "the late copy was kept too";
}

}  // namespace

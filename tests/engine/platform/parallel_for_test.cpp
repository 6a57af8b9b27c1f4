#include "engine/platform/parallel_for.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Under a tight address-space limit the system refuses most threads (each wants its stack): the
// pool is made with those it gets and still runs every piece, in a child process that has the limit.
TEST(ParallelForTest, ThreadsTheSystemRefusesAreLeftOut) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    // The address space in use now (from /proc), plus room for a few thread stacks.
    long pages = 0;
    if (FILE* statm = fopen("/proc/self/statm", "r")) {
      if (fscanf(statm, "%ld", &pages) != 1) pages = 0;
      fclose(statm);
    }
    limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (40u << 20);
    if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    ParallelFor parallel(64);
    if (parallel.threads() >= 64) _exit(4);  // the limit did not bite: nothing was shown
    std::vector<std::atomic<int>> runs(500);
    parallel.Run(500, [&](int i) { runs[static_cast<std::size_t>(i)]++; });
    for (const std::atomic<int>& r : runs)
      if (r.load() != 1) _exit(5);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: no limit could be set, 4: every thread was made, 5: a piece ran "
                                       "other than once";
}

}  // namespace
}  // namespace engine

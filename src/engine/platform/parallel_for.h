#pragma once
// ParallelFor: a few threads that share out numbered pieces of work (bands of screen rows, bands of
// a picture being packed) and wait until every piece is done. The calling thread works too, and the
// threads take the next piece as they finish one, so uneven pieces still share out evenly. Keep one
// for work that repeats (every frame) so its threads are made once.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ParallelFor {
 public:
  // `threads` in all, the calling one included (at least 1). Threads the system refuses to make
  // are left out; their share runs on the others.
  explicit ParallelFor(int threads);
  ~ParallelFor();
  ParallelFor(const ParallelFor&) = delete;
  ParallelFor& operator=(const ParallelFor&) = delete;

  // Calls fn(0) .. fn(count - 1), spread over the threads; returns when all have returned.
  void Run(int count, const std::function<void(int)>& fn);
  int threads() const { return static_cast<int>(workers_.size()) + 1; }

 private:
  void Work();
  void Loop();

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;
  unsigned generation_ = 0;
  bool stop_ = false;
};

}  // namespace engine

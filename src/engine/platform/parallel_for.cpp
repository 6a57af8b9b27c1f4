/*
 * Shares out indices through one atomic counter that the workers and the calling thread draw from.
 * Run publishes a job under the mutex and raises the generation; each worker then works until the
 * indices run out, and the last to finish wakes Run.
 */
#include "engine/platform/parallel_for.h"

#include <system_error>

namespace engine {

ParallelFor::ParallelFor(int threads) {
  for (int i = 1; i < threads; ++i) {
    try {
      workers_.emplace_back([this] { Loop(); });
    } catch (const std::system_error&) {
      break;  // out of threads or address space: the ones made so far share the work
    }
  }
}

ParallelFor::~ParallelFor() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void ParallelFor::Work() {
  for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) (*job_)(i);
}

void ParallelFor::Loop() {
  unsigned seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    // Comparing generations ignores spurious wake-ups and still notices a job published before
    // this wait began.
    wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
    if (stop_) return;
    seen = generation_;
    lock.unlock();
    Work();
    lock.lock();
    if (--busy_ == 0) done_.notify_one();
  }
}

void ParallelFor::Run(int count, const std::function<void(int)>& fn) {
  if (workers_.empty() || count <= 1) {
    for (int i = 0; i < count; ++i) fn(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    job_ = &fn;
    count_ = count;
    next_ = 0;
    busy_ = static_cast<int>(workers_.size());
    ++generation_;
  }
  wake_.notify_all();
  Work();
  std::unique_lock lock(mutex_);
  // Running out of indices is not enough: workers may still be inside fn, which belongs to the
  // caller.
  done_.wait(lock, [&] { return busy_ == 0; });
  job_ = nullptr;
}

}  // namespace engine

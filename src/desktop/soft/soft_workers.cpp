#include "desktop/soft/soft_workers.h"

#include <algorithm>
#include <system_error>

namespace desktop {

SoftWorkers::SoftWorkers(int threads) {
  for (int i = 1; i < threads; ++i) {
    try {
      workers_.emplace_back([this] { Loop(); });
    } catch (const std::system_error&) {
      break;  // out of threads or address space: the ones made so far share the work
    }
  }
}

SoftWorkers::~SoftWorkers() {
  stop_.store(true);
  round_.fetch_add(1);
  round_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void SoftWorkers::Loop() {
  std::uint32_t seen = 0;
  for (;;) {
    round_.wait(seen, std::memory_order_acquire);
    if (stop_.load()) return;
    seen = round_.load(std::memory_order_acquire);
    Work(seen);
  }
}

void SoftWorkers::Work(std::uint32_t round) {
  const std::uint64_t tag = static_cast<std::uint64_t>(round) << (2 * kPieceBits);
  std::uint64_t now = pieces_.load(std::memory_order_acquire);
  for (;;) {
    if ((now & ~((std::uint64_t{1} << (2 * kPieceBits)) - 1)) != tag) return;  // a round gone by
    const int count = static_cast<int>((now >> kPieceBits) & kPieceMask), next = static_cast<int>(now & kPieceMask);
    if (next >= count) return;
    if (!pieces_.compare_exchange_weak(now, now + 1, std::memory_order_acquire)) continue;
    // The round cannot end before this piece is done, so its job stays as it is meanwhile.
    (*job_)(next);
    if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == count) done_.notify_one();
    now = pieces_.load(std::memory_order_acquire);
  }
}

void SoftWorkers::Run(int count, const std::function<void(int)>& fn) {
  if (workers_.empty() || count <= 1) {
    for (int i = 0; i < count; ++i) fn(i);
    return;
  }
  // Rounds of at most as many pieces as the word holds.
  const int most = static_cast<int>(kPieceMask);
  for (int from = 0; from < count; from += most) {
    const int n = std::min(most, count - from);
    const std::function<void(int)> part = [&](int i) { fn(from + i); };
    job_ = from == 0 && n == count ? &fn : &part;
    done_.store(0, std::memory_order_relaxed);
    // 24 bits of round number: a thread asleep that long would have to miss 16 million rounds.
    const std::uint32_t round = (round_.load(std::memory_order_relaxed) + 1) & 0xffffffu;
    pieces_.store(static_cast<std::uint64_t>(round) << (2 * kPieceBits) | static_cast<std::uint64_t>(n) << kPieceBits,
                  std::memory_order_release);
    round_.store(round, std::memory_order_release);
    round_.notify_all();
    Work(round);
    for (int d = done_.load(std::memory_order_acquire); d != n; d = done_.load(std::memory_order_acquire))
      done_.wait(d, std::memory_order_acquire);
  }
  job_ = nullptr;
}

}  // namespace desktop

#include "desktop/soft/soft_workers.h"

#include <algorithm>
#include <limits>
#include <system_error>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace desktop {
namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(SYS_sched_getattr) && defined(SYS_sched_setattr)
// The time slice the drawing threads ask the system for. A thread that sleeps between short
// bursts of work and asks for a short slice is let in sooner when it wakes on a processor busy
// with a thread that runs without a pause (the system's fair scheduler in Linux 6.12 and later
// orders threads by when their slice is due); it gets no larger share of the processor. Older
// systems ignore the request.
constexpr std::uint64_t kSliceNanoseconds = 300'000;

// The system's `struct sched_attr` (its first version; the C library's headers do not have it).
struct SchedAttr {
  std::uint32_t size;
  std::uint32_t sched_policy;
  std::uint64_t sched_flags;
  std::int32_t sched_nice;
  std::uint32_t sched_priority;
  std::uint64_t sched_runtime, sched_deadline, sched_period;
  std::uint32_t sched_util_min, sched_util_max;
};
#endif

void AskForShortSlices() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(SYS_sched_getattr) && defined(SYS_sched_setattr)
  SchedAttr attr{};
  if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0) return;
  // Only for the ordinary policies; the priority and niceness stay as they are.
  if (attr.sched_policy != 0 /* SCHED_OTHER */ && attr.sched_policy != 3 /* SCHED_BATCH */) return;
  attr.size = sizeof attr;
  attr.sched_runtime = kSliceNanoseconds;
  syscall(SYS_sched_setattr, 0, &attr, 0);
#endif
}

// A RunAside piece is drawn again once it has been held this many times as long as the round's
// kept pieces took on average, and at least kLeastHeld: a thread sharing its processor may take
// twice as long as one with a processor of its own, one the system paused a whole time slice.
constexpr std::int64_t kHeldTimes = 2;
constexpr std::int64_t kLeastHeld = 150'000;  // nanoseconds

}  // namespace

SoftWorkers::SoftWorkers(int threads) {
  for (int i = 1; i < threads; ++i) {
    try {
      workers_.emplace_back([this, i] { Loop(i); });
    } catch (const std::system_error&) {
      break;  // out of threads or address space: the ones made so far share the work
    }
  }
}

SoftWorkers::~SoftWorkers() {
  Settle();
  stop_.store(true);
  round_.fetch_add(1);
  round_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void SoftWorkers::Loop(int slot) {
  AskForShortSlices();
  std::uint32_t seen = 0;
  for (;;) {
    round_.wait(seen, std::memory_order_acquire);
    // The round is read before the stop: a thread that reads the round the destructor rings to
    // stop it sees the stop too, and one that reads an earlier round wakes for that last ring.
    // Read the other way round, a thread could take the last ring for work and sleep for good.
    seen = round_.load(std::memory_order_acquire);
    if (stop_.load()) return;
    Work(seen, slot);
  }
}

void SoftWorkers::Work(std::uint32_t round, int slot) {
  const std::uint64_t tag = static_cast<std::uint64_t>(round) << (2 * kPieceBits);
  const auto leave = [this] {
    if (busy_.fetch_sub(1) == 1) busy_.notify_all();
  };
  for (;;) {
    // Counted as busy before looking at the round, so that Settle, and the next round after it,
    // wait for a thread that takes a piece of this one.
    busy_.fetch_add(1);
    std::uint64_t now = pieces_.load();
    int piece = -1;
    for (;;) {
      if ((now & ~((std::uint64_t{1} << (2 * kPieceBits)) - 1)) != tag) break;  // a round gone by
      const int count = static_cast<int>((now >> kPieceBits) & kPieceMask), next = static_cast<int>(now & kPieceMask);
      if (next >= count) break;
      if (pieces_.compare_exchange_weak(now, now + 1)) {
        piece = next;
        break;
      }
    }
    if (piece < 0) {
      leave();
      return;
    }
    // The round's job stays as it is until this thread is no longer busy.
    const std::int64_t start = aside_ ? Now() : 0;
    if (aside_) piece_[piece].since.store(start, std::memory_order_release);
    draw_(piece, slot);
    Finish(piece, slot, start);
    leave();
  }
}

bool SoftWorkers::Finish(int i, int slot, std::int64_t start) {
  if (aside_) {
    if (piece_[i].kept.exchange(true, std::memory_order_acq_rel)) return false;  // the other copy was kept
    keep_(i, slot);
    spent_.fetch_add(Now() - start, std::memory_order_relaxed);
    finished_.fetch_add(1, std::memory_order_relaxed);
  }
  if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == count_) {
    if (aside_) {
      { std::lock_guard<std::mutex> hold(lock_); }
      wake_.notify_one();
    } else {
      done_.notify_one();
    }
  }
  return true;
}

void SoftWorkers::Settle() {
  for (int b = busy_.load(); b != 0; b = busy_.load()) busy_.wait(b);
}

void SoftWorkers::Start(int count) {
  count_ = count;
  done_.store(0, std::memory_order_relaxed);
  // 24 bits of round number: a thread asleep that long would have to miss 16 million rounds.
  const std::uint32_t round = (round_.load(std::memory_order_relaxed) + 1) & 0xffffffu;
  pieces_.store(static_cast<std::uint64_t>(round) << (2 * kPieceBits) | static_cast<std::uint64_t>(count)
                                                                            << kPieceBits);
  round_.store(round, std::memory_order_release);
  round_.notify_all();
  Work(round, 0);
}

void SoftWorkers::Run(int count, const std::function<void(int)>& fn) {
  Settle();
  if (workers_.empty() || count <= 1) {
    for (int i = 0; i < count; ++i) fn(i);
    return;
  }
  aside_ = false;
  keep_ = nullptr;
  // Rounds of at most as many pieces as the word holds.
  const int most = static_cast<int>(kPieceMask);
  for (int from = 0; from < count; from += most) {
    const int n = std::min(most, count - from);
    if (from > 0) Settle();
    draw_ = [&fn, from](int i, int) { fn(from + i); };
    Start(n);
    for (int d = done_.load(std::memory_order_acquire); d != n; d = done_.load(std::memory_order_acquire))
      done_.wait(d, std::memory_order_acquire);
  }
}

void SoftWorkers::RunAside(int count, std::function<void(int, int)> draw, std::function<void(int, int)> keep) {
  Settle();
  if (count <= 0) return;
  if (workers_.empty() || count == 1 || count > static_cast<int>(kPieceMask)) {
    // One thread draws every piece (or the pieces do not fit a round): nothing to wait for.
    for (int i = 0; i < count; ++i) {
      draw(i, 0);
      keep(i, 0);
    }
    return;
  }
  draw_ = std::move(draw);
  keep_ = std::move(keep);
  aside_ = true;
  if (pieceRoom_ < count) {
    piece_ = std::make_unique<Piece[]>(static_cast<std::size_t>(count));
    pieceRoom_ = count;
  }
  for (int i = 0; i < count; ++i) {
    piece_[i].since.store(0, std::memory_order_relaxed);
    piece_[i].again.store(false, std::memory_order_relaxed);
    piece_[i].kept.store(false, std::memory_order_relaxed);
  }
  spent_.store(0, std::memory_order_relaxed);
  finished_.store(0, std::memory_order_relaxed);
  Start(count);
  Help();
}

void SoftWorkers::Help() {
  while (done_.load(std::memory_order_acquire) != count_) {
    const std::int64_t now = Now();
    const int finished = finished_.load(std::memory_order_relaxed);
    const std::int64_t mean = finished > 0 ? spent_.load(std::memory_order_relaxed) / finished : 0;
    const std::int64_t limit = std::max(kLeastHeld, kHeldTimes * mean);
    // The piece held longest that is neither kept nor being drawn again.
    int oldest = -1;
    std::int64_t since = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < count_; ++i) {
      const std::int64_t s = piece_[i].since.load(std::memory_order_acquire);
      if (s == 0 || s >= since || piece_[i].kept.load(std::memory_order_acquire) ||
          piece_[i].again.load(std::memory_order_relaxed))
        continue;
      oldest = i;
      since = s;
    }
    if (oldest >= 0 && now - since >= limit) {
      piece_[oldest].again.store(true, std::memory_order_relaxed);
      redrawn_.fetch_add(1, std::memory_order_relaxed);
      const std::int64_t start = Now();
      draw_(oldest, 0);
      if (Finish(oldest, 0, start)) keptSecond_.fetch_add(1, std::memory_order_relaxed);
      continue;
    }
    // Until the piece held longest is held too long, or every piece is kept.
    const std::int64_t until = (oldest >= 0 ? since : now) + limit;
    std::unique_lock<std::mutex> hold(lock_);
    wake_.wait_until(hold,
                     Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(until))),
                     [this] { return done_.load(std::memory_order_acquire) == count_; });
  }
}

}  // namespace desktop

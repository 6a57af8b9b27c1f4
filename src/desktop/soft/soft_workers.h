#pragma once
// The threads our renderer draws a frame on: numbered pieces of work (bands of rows, pictures to
// rasterise) taken one at a time from a shared counter by whichever thread is free, the calling
// thread first among them. Run returns as soon as every piece is done: a thread that has not
// woken up yet, or that the system keeps waiting for a processor, holds up no one unless it holds
// a piece, and one that wakes late finds nothing left and goes back to sleep. So on a busy
// machine a frame takes as long as the threads that do get a processor need for it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace desktop {

class SoftWorkers {
 public:
  // `threads` in all, the calling one included (at least 1). Threads the system refuses to make
  // are left out; their share runs on the others.
  explicit SoftWorkers(int threads);
  ~SoftWorkers();
  SoftWorkers(const SoftWorkers&) = delete;
  SoftWorkers& operator=(const SoftWorkers&) = delete;

  // Calls fn(0) .. fn(count - 1), spread over the threads; returns when all have returned. One
  // Run at a time.
  void Run(int count, const std::function<void(int)>& fn);
  int threads() const { return static_cast<int>(workers_.size()) + 1; }

 private:
  // The round's number, its count of pieces and the next piece to take, in one word, so a thread
  // takes a piece only of the round it woke for.
  static constexpr int kPieceBits = 20;
  static constexpr std::uint64_t kPieceMask = (std::uint64_t{1} << kPieceBits) - 1;

  void Loop();
  // Takes and does pieces of round `round` until none is left.
  void Work(std::uint32_t round);

  std::vector<std::thread> workers_;
  std::atomic<std::uint64_t> pieces_{0};
  std::atomic<std::uint32_t> round_{0};  // what the sleeping threads wait on
  std::atomic<int> done_{0};
  const std::function<void(int)>* job_ = nullptr;
  std::atomic<bool> stop_{false};
};

}  // namespace desktop

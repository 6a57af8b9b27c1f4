#pragma once
// The threads our renderer draws a frame on: numbered pieces of work (bands of rows, pictures to
// rasterise) taken one at a time from a shared counter by whichever thread is free, the calling
// thread first among them. Run returns as soon as every piece is done: a thread that has not
// woken up yet, or that the system keeps waiting for a processor, holds up no one unless it holds
// a piece, and one that wakes late finds nothing left and goes back to sleep. So on a busy
// machine a frame takes as long as the threads that do get a processor need for it.
//
// A piece held by a thread the system paused in the middle of it (on a machine with every
// processor busy, for a whole time slice of several milliseconds) would still hold up the frame;
// RunAside's pieces are each drawn into the drawing thread's own memory and kept (copied into
// place) by the first thread to finish one, so once every piece is taken the calling thread draws
// again any piece held far longer than pieces take, and the frame ends when every piece has one
// copy kept.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
  // Calls draw(i, slot) for every piece i from 0 to count - 1, `slot` numbering the thread that
  // draws it (0 the calling one, up to threads() - 1), each to draw into memory of its own slot;
  // keep(i, slot) then puts the piece in place, once for each piece, by the first thread to
  // finish drawing it. A piece a thread has held much longer than pieces take this round is
  // drawn again on the calling thread (slot 0). Returns when every piece is kept; a thread paused
  // in a piece may still be drawing it into its own slot's memory, so what draw reads must stay
  // as it is until Settle returns (the next Run and RunAside call it first).
  void RunAside(int count, std::function<void(int, int)> draw, std::function<void(int, int)> keep);
  // Waits until no thread is still drawing a piece of an earlier round.
  void Settle();
  int threads() const { return static_cast<int>(workers_.size()) + 1; }
  // Pieces of RunAside rounds drawn twice, and kept from the second drawing, since the start.
  long long redrawn() const { return redrawn_.load(std::memory_order_relaxed); }
  long long keptSecond() const { return keptSecond_.load(std::memory_order_relaxed); }

 private:
  using Clock = std::chrono::steady_clock;
  // The round's number, its count of pieces and the next piece to take, in one word, so a thread
  // takes a piece only of the round it woke for.
  static constexpr int kPieceBits = 20;
  static constexpr std::uint64_t kPieceMask = (std::uint64_t{1} << kPieceBits) - 1;

  // A RunAside piece: when it was taken (0: not yet), whether it is drawn a second time, whether
  // a copy of it is kept.
  struct Piece {
    std::atomic<std::int64_t> since{0};
    std::atomic<bool> again{false};
    std::atomic<bool> kept{false};
  };

  void Loop(int slot);
  // Takes and does pieces of round `round` until none is left.
  void Work(std::uint32_t round, int slot);
  // Piece `i`, drawn on `slot` from `start` on, is finished; whether this copy of it is kept.
  bool Finish(int i, int slot, std::int64_t start);
  // The calling thread, every piece of a RunAside round taken: waits for them, drawing again
  // those held too long.
  void Help();
  void Start(int count);
  static std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
  }

  std::vector<std::thread> workers_;
  std::atomic<std::uint64_t> pieces_{0};
  std::atomic<std::uint32_t> round_{0};  // what the sleeping threads wait on
  std::atomic<int> done_{0};
  int count_ = 0;  // pieces in the round
  std::function<void(int, int)> draw_, keep_;
  bool aside_ = false;  // a RunAside round
  std::unique_ptr<Piece[]> piece_;
  int pieceRoom_ = 0;
  // Nanoseconds the pieces kept took, and how many they were: what "much longer" is measured by.
  std::atomic<std::int64_t> spent_{0};
  std::atomic<int> finished_{0};
  std::atomic<int> busy_{0};  // threads inside a piece, or about to take one
  std::mutex lock_;           // with `wake_`: the calling thread waiting in Help
  std::condition_variable wake_;
  std::atomic<long long> redrawn_{0}, keptSecond_{0};
  std::atomic<bool> stop_{false};
};

}  // namespace desktop

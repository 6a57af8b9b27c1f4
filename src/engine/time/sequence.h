#pragma once
// Timed sequences: wait, act, wait, act... Each belongs to an owner and stops when the owner asks
// (its object deactivated or destroyed).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/time/scheduler.h"

namespace engine {

class Sequence {
 public:
  enum class Kind { Wait, WaitRealtime, WaitFrame, WaitUntil, Act };
  struct Step {
    Kind kind;
    double seconds = 0;
    std::function<void()> act;
    std::function<bool()> until;
  };

  Sequence& Wait(double seconds) {
    steps_.push_back({Kind::Wait, seconds, {}, {}});
    return *this;
  }
  Sequence& WaitRealtime(double seconds) {
    steps_.push_back({Kind::WaitRealtime, seconds, {}, {}});
    return *this;
  }
  Sequence& WaitFrame() {
    steps_.push_back({Kind::WaitFrame, 0, {}, {}});
    return *this;
  }
  Sequence& WaitUntil(std::function<bool()> done) {
    steps_.push_back({Kind::WaitUntil, 0, {}, std::move(done)});
    return *this;
  }
  Sequence& Then(std::function<void()> act) {
    steps_.push_back({Kind::Act, 0, std::move(act), {}});
    return *this;
  }

  const std::vector<Step>& steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
};

class SequenceRunner {
 public:
  // Returns an id for Stop.
  int Start(OwnerKey owner, Sequence sequence, double now, double realNow, long long frame);
  void Stop(int id);
  void StopOwner(OwnerKey owner);
  bool IsRunning(int id) const;
  std::size_t RunningCount() const { return running_.size(); }
  void Clear() { running_.clear(); }

  // Advances every sequence as far as it can go at this time; `exec(owner, act)` runs an act step.
  void Run(double now, double realNow, long long frame,
           const std::function<void(OwnerKey, const std::function<void()>&)>& exec);

 private:
  struct Running {
    int id;
    OwnerKey owner;
    Sequence sequence;
    std::size_t next = 0;
    double waitUntil = -1;  // game or real time, by the kind of the current wait
    long long frameArmed = -1;
    bool armed = false;
  };
  std::vector<Running> running_;
  int nextId_ = 1;
};

}  // namespace engine

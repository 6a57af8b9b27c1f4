#pragma once
// Timed steps by name: each schedule runs one named step of its owner once, when game time
// reaches its due time. Several schedules of one name may be pending at once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using OwnerKey = std::uint64_t;

// Frame lengths rarely add up to a due time exactly (50 frames of 0.02f fall just short of one
// second); a due time this close counts as reached, so a step never runs a frame late.
constexpr double kDueSlack = 1e-6;

struct ScheduledStep {
  OwnerKey owner = 0;
  std::string name;
  double due = 0;
  std::uint64_t order = 0;  // ties in due time run in scheduling order
  std::function<void()> run;
};

class Scheduler {
 public:
  void Add(OwnerKey owner, std::string name, double due, std::function<void()> run);
  // Removes every pending schedule of that name (safe from inside a running step).
  void Cancel(OwnerKey owner, std::string_view name);
  void CancelOwner(OwnerKey owner);
  bool IsPending(OwnerKey owner, std::string_view name) const;
  bool IsPending(OwnerKey owner) const;
  std::size_t PendingCount() const { return steps_.size(); }
  void Clear() { steps_.clear(); }

  // Runs every step due at `now` in due order. Steps added while this runs wait for the next call.
  // `exec` wraps each run (the world uses it to catch and log failures).
  void RunDue(double now, const std::function<void(const ScheduledStep&)>& exec);

 private:
  std::vector<ScheduledStep> steps_;
  std::uint64_t nextOrder_ = 1;
};

}  // namespace engine

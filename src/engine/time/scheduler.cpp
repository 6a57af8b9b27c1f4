/*
 * Keeps pending steps unsorted in a vector and finds the next one by scanning. `RunDue` removes
 * each step before handing it to `exec`, so steps may call `Add` or the cancel methods while it
 * runs.
 */
#include "engine/time/scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::Add(OwnerKey owner, std::string name, double due, std::function<void()> run) {
  steps_.push_back({owner, std::move(name), due, nextOrder_++, std::move(run)});
}

void Scheduler::Cancel(OwnerKey owner, std::string_view name) {
  std::erase_if(steps_, [&](const ScheduledStep& s) { return s.owner == owner && s.name == name; });
}

void Scheduler::CancelOwner(OwnerKey owner) {
  std::erase_if(steps_, [&](const ScheduledStep& s) { return s.owner == owner; });
}

bool Scheduler::IsPending(OwnerKey owner, std::string_view name) const {
  return std::any_of(steps_.begin(), steps_.end(),
                     [&](const ScheduledStep& s) { return s.owner == owner && s.name == name; });
}

bool Scheduler::IsPending(OwnerKey owner) const {
  return std::any_of(steps_.begin(), steps_.end(), [&](const ScheduledStep& s) { return s.owner == owner; });
}

void Scheduler::RunDue(double now, const std::function<void(const ScheduledStep&)>& exec) {
  // Steps added during this run get an order at or above this limit and are passed over, so one
  // that reschedules itself as already due cannot keep the loop going.
  const std::uint64_t limit = nextOrder_;
  for (;;) {
    // Pick the earliest due step that existed when this run began; re-scan each time because a
    // step may cancel or add others.
    auto best = steps_.end();
    for (auto it = steps_.begin(); it != steps_.end(); ++it) {
      if (it->order >= limit || it->due > now + kDueSlack) continue;
      if (best == steps_.end() || it->due < best->due || (it->due == best->due && it->order < best->order)) best = it;
    }
    if (best == steps_.end()) return;
    // Moved out first, since a change to `steps_` during `exec` could invalidate `best`.
    ScheduledStep step = std::move(*best);
    steps_.erase(best);
    exec(step);
  }
}

}  // namespace engine

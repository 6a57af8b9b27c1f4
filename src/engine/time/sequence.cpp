#include "engine/time/sequence.h"

#include <algorithm>

namespace engine {

int SequenceRunner::Start(OwnerKey owner, Sequence sequence, double now, double realNow, long long frame) {
  Running r{nextId_++, owner, std::move(sequence)};
  r.frameArmed = frame;
  // A leading wait counts from the call, not from the first run: a sequence started by a timed
  // step (or between frames) would otherwise end a frame late.
  if (!r.sequence.steps().empty()) {
    const Sequence::Step& first = r.sequence.steps().front();
    if (first.kind == Sequence::Kind::Wait || first.kind == Sequence::Kind::WaitRealtime) {
      r.armed = true;
      r.waitUntil = (first.kind == Sequence::Kind::Wait ? now : realNow) + first.seconds;
    } else if (first.kind == Sequence::Kind::WaitFrame) {
      r.armed = true;
    }
  }
  running_.push_back(std::move(r));
  return running_.back().id;
}

void SequenceRunner::Stop(int id) {
  std::erase_if(running_, [&](const Running& r) { return r.id == id; });
}

void SequenceRunner::StopOwner(OwnerKey owner) {
  std::erase_if(running_, [&](const Running& r) { return r.owner == owner; });
}

bool SequenceRunner::IsRunning(int id) const {
  return std::any_of(running_.begin(), running_.end(), [&](const Running& r) { return r.id == id; });
}

void SequenceRunner::Run(double now, double realNow, long long frame,
                         const std::function<void(OwnerKey, const std::function<void()>&)>& exec) {
  std::vector<int> ids;
  ids.reserve(running_.size());
  for (const Running& r : running_) ids.push_back(r.id);
  for (int id : ids) {
    for (;;) {
      auto it = std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.id == id; });
      if (it == running_.end()) break;  // stopped by an act step
      if (it->next >= it->sequence.steps().size()) {
        running_.erase(it);
        break;
      }
      const Sequence::Step& step = it->sequence.steps()[it->next];
      bool advance = false;
      switch (step.kind) {
        case Sequence::Kind::Wait:
        case Sequence::Kind::WaitRealtime: {
          const double clock = step.kind == Sequence::Kind::Wait ? now : realNow;
          if (!it->armed) {
            // The wait starts at the time of the frame that reached it.
            it->armed = true;
            it->waitUntil = clock + step.seconds;
          }
          advance = clock + kDueSlack >= it->waitUntil;
          break;
        }
        case Sequence::Kind::WaitFrame:
          if (!it->armed) {
            it->armed = true;
            it->frameArmed = frame;
          }
          advance = frame > it->frameArmed;
          break;
        case Sequence::Kind::WaitUntil:
          advance = step.until();
          break;
        case Sequence::Kind::Act: {
          ++it->next;
          it->armed = false;
          const OwnerKey owner = it->owner;
          const auto act = step.act;  // the vector may move while the act runs
          exec(owner, act);
          continue;
        }
      }
      if (!advance) break;
      it->armed = false;
      ++it->next;
    }
  }
}

}  // namespace engine

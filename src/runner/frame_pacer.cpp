#include "runner/frame_pacer.h"

namespace runner {

double FramePacer::SleepBeforeNextFrame(double now) {
  if (!started_) {
    started_ = true;
    due_ = now + period_;
    return 0;
  }
  if (now >= due_ + period_) {
    // More than a frame late (a stall): start now and count the period from here, so that a slow
    // frame does not leave a backlog of frames run without sleep.
    due_ = now + period_;
    return 0;
  }
  if (now >= due_) {
    // A little late, as when a sleep overran: start now and keep the beat, so the next sleep is
    // shorter and the rate holds.
    due_ += period_;
    return 0;
  }
  const double sleep = due_ - now;
  due_ += period_;
  return sleep;
}

}  // namespace runner

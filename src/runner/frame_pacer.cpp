#include "runner/frame_pacer.h"

namespace runner {

double FramePacer::SleepBeforeNextFrame(double now) {
  if (!started_) {
    started_ = true;
    due_ = now + period_;
    return 0;
  }
  if (now >= due_) {
    // Late: start the next frame now and count the period from here, so that a slow frame does
    // not leave a backlog of frames without sleep.
    due_ = now + period_;
    return 0;
  }
  const double sleep = due_ - now;
  due_ += period_;
  return sleep;
}

}  // namespace runner

#pragma once
// Holds a window's loop near a steady frame rate where the display does not pace it (no vertical
// sync on a virtual or remote display): before each frame it says how long to sleep so that frames
// start one period apart. Where the display does pace the loop, the frames already take their time and nothing
// is slept. A late frame is not made up for by running the next ones flat out.
namespace runner {

class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond = 60.0) : period_(1.0 / framesPerSecond) {}

  // `now` in seconds on any steady clock, taken just before a frame; returns the seconds to sleep
  // before that frame starts (0 for the first frame and for a frame that is already late).
  double SleepBeforeNextFrame(double now);
  // After a pause (a hidden window) the next frame starts afresh.
  void Restart() { started_ = false; }
  double period() const { return period_; }

 private:
  double period_;
  double due_ = 0;  // when the next frame should start
  bool started_ = false;
};

}  // namespace runner

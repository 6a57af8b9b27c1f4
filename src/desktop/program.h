#pragma once
// The `dazzle` program: its command line, SDL start-up, a window or the headless front end, the
// sound device, and the run itself.

namespace desktop {

// Registers every engine component class (and their asset loaders); safe to call again.
void RegisterEngineClasses();

// SDL and its picture and text libraries for the length of a run. Headless runs use the
// offscreen video driver unless one is chosen in the environment.
class SdlSession {
 public:
  explicit SdlSession(bool headless);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok() const { return ok_; }
  // The program is ending with the process: the ending session leaves the sound device, if one
  // is still open, for the process's exit to close (see SdlMixer::LeaveDeviceToExit).
  void LeaveSoundToExit() { leaveSound_ = true; }

 private:
  bool ok_ = false;
  bool leaveSound_ = false;
};

// The whole program. It finds its assets as runner::FindAssets says, unless --assets names them.
int Main(int argc, char** argv);

}  // namespace desktop

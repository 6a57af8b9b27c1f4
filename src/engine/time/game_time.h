#pragma once
// Game time: scaled seconds since the world started, the length of the current frame, and the
// time scale (0 stops game time; real time keeps running).

namespace engine {

struct GameTime {
  double time = 0;          // scaled seconds
  double unscaledTime = 0;  // real seconds
  float deltaTime = 0;      // scaled length of the current frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  long long frameCount = 0;

  void Advance(float realSeconds) {
    unscaledDeltaTime = realSeconds;
    deltaTime = realSeconds * timeScale;
    unscaledTime += realSeconds;
    time += deltaTime;
    ++frameCount;
  }
};

// The clock of the running world (one world runs at a time).
GameTime& Clock();

namespace Time {
inline float deltaTime() { return Clock().deltaTime; }
inline float time() { return static_cast<float>(Clock().time); }
inline float timeScale() { return Clock().timeScale; }
inline void SetTimeScale(float s) { Clock().timeScale = s < 0 ? 0 : s; }
}  // namespace Time

}  // namespace engine

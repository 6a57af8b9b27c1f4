#pragma once
// Animator: plays small key-frame clips on its object and the objects below it. It runs while
// enabled; each enable starts the default (first) clip from its beginning. The first time it
// runs it notes the value of every property its clips animate, and Rebind puts them all back.
#include <string>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace engine {

class GameObject;

class Animator : public Component {
 public:
  std::vector<AnimClip> clips;
  float speed = 1;  // 2 plays twice as fast; 0 holds

  // Starts a clip by name from its beginning (when disabled, it starts at the next enable).
  void Play(const std::string& clipName);
  // Back to the start pose: every animated property gets the value noted when the animator
  // first ran, and the default clip starts again from its beginning.
  void Rebind();

  // The clip playing (null when there are no clips) and the time into it.
  const AnimClip* currentClip() const;
  float time() const { return time_; }
  // A clip that does not loop has reached its last key.
  bool finished() const;

  void OnEnable() override;
  void Update() override;

 private:
  struct Bound {
    std::string path;
    AnimChannel channel = AnimChannel::PositionX;
    Ref<GameObject> object;
    float original = 0;
    bool resolved = false;
    bool warned = false;
  };
  struct Track {
    int bound;                                  // index into bound_
    std::vector<std::pair<float, float>> keys;  // (time, value), in time order
  };

  void Bind();
  void Evaluate();
  GameObject* Resolve(const std::string& path) const;
  double Now() const;

  std::vector<Bound> bound_;
  std::vector<std::vector<Track>> tracks_;  // per clip
  bool built_ = false;
  int current_ = 0;
  float time_ = 0;
  double last_ = 0;
  bool playRequested_ = false;
};

// Registers Animator.
void RegisterAnimClasses();

}  // namespace engine

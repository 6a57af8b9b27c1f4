#pragma once
// The share bridge on Android: the engine's intent calls carried out through JNI on
// android.content.Intent, android.net.Uri and the current activity. Every local reference is
// released before a call returns (the game's thread stays inside one native call for its whole
// life, so nothing else would free them); intents are held as global references until released.
// A Java exception ends the share it belongs to with an error line and is always cleared.
#include <jni.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/device/share.h"

namespace engine {

class JniShareBridge : public ShareBridge {
 public:
  // The calling thread's environment (SDL_AndroidGetJNIEnv on Android); nullptr when there is none.
  using EnvSource = std::function<JNIEnv*()>;
  // A new local reference to the current activity (SDL_AndroidGetActivity); the bridge releases it.
  using ActivitySource = std::function<jobject(JNIEnv*)>;

  JniShareBridge(EnvSource env, ActivitySource activity);
  // Releases the intents still held.
  ~JniShareBridge() override;

  // startActivity of the current activity with the intent, or with Intent.createChooser(intent,
  // chooserTitle) when a title is given. False if the intent is unknown, an earlier call on it
  // failed, or Java threw.
  bool StartActivity(const ShareIntent& intent, std::string_view chooserTitle = {}) override;

 protected:
  int CreateIntent() override;
  void SetAction(int intent, std::string action) override;
  void PutExtra(int intent, std::string key, std::string text) override;
  void PutExtraUri(int intent, std::string key, std::string uriOrPath) override;
  void SetType(int intent, std::string mime) override;
  void ReleaseIntent(int intent) override;

 private:
  struct Held {
    jobject intent = nullptr;  // global reference
    bool failed = false;       // a call on it failed: the share has ended
  };
  JNIEnv* Env() const;
  // The held intent if it is known and nothing has failed on it yet, with the environment to use.
  Held* Usable(int intent, JNIEnv*& env);

  EnvSource env_;
  ActivitySource activity_;
  std::map<int, Held> intents_;
  int nextId_ = 1;
};

}  // namespace engine

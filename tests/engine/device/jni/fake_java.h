#pragma once
// A real JNI function table whose entries play a small piece of Android for the share bridge:
// android.content.Intent (its constructor, setAction, both putExtra, setType, createChooser and
// the three string constants), android.net.Uri.parse, an activity's startActivity, and Java
// exceptions. Entries the bridge has no business calling stay null. Any misuse of JNI fails the
// running test: a call other than the exception and release functions while an exception is
// pending, a released or unknown reference, a local reference released twice or released as a
// global one, an argument or receiver of the wrong class, a call through the wrong kind of entry.
#include <jni.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

class FakeJava {
 public:
  // What an intent object holds.
  struct Intent {
    std::string action;
    std::string type;
    std::vector<std::pair<std::string, std::string>> extras;  // key, value ("Uri <text>" for a Uri)
  };

  FakeJava();
  ~FakeJava();
  FakeJava(const FakeJava&) = delete;
  FakeJava& operator=(const FakeJava&) = delete;

  JNIEnv* env() { return &env_; }

  // A new local reference to the current activity, as SDL hands it out.
  jobject NewActivity();

  // The Java work done, in order: "new Intent()", "Intent.ACTION_SEND" (a static field read),
  // "Intent.setAction(android.intent.action.SEND)", "Uri.parse(file:///p.png)",
  // "Intent.putExtra(android.intent.extra.STREAM, Uri file:///p.png)", "Intent.setType(image/png)",
  // "Intent.createChooser(Intent@1, Share)", "Activity.startActivity(Intent@1)",
  // "Throwable.toString()". Intents are numbered from 1 in the order they are made.
  const std::vector<std::string>& java() const { return java_; }
  // Every class, method and field looked up, in order: "FindClass android/content/Intent",
  // "GetMethodID android/content/Intent setAction (Ljava/lang/String;)Landroid/content/Intent;",
  // "GetStaticMethodID ...", "GetStaticFieldID android/content/Intent ACTION_SEND Ljava/lang/String;",
  // "GetObjectClass org/libsdl/app/SDLActivity".
  const std::vector<std::string>& lookups() const { return lookups_; }

  // The first Java work whose text starts with `work` throws instead: a new exception of
  // `exceptionClass` (for example "android/content/ActivityNotFoundException") with `message`.
  void ThrowAt(std::string work, std::string exceptionClass, std::string message);
  // A class ("android/net/Uri") or member ("android/content/Intent.setType") that this Android
  // lacks: looking it up throws NoClassDefFoundError, NoSuchMethodError or NoSuchFieldError.
  void Remove(std::string classOrMember);

  // The intents the activity was started with, in order.
  const std::vector<Intent>& started() const { return started_; }
  // The intent object numbered n (from 1).
  const Intent& intent(int n) const;

  int liveLocals() const;
  int liveGlobals() const;
  // GetStringUTFChars results not yet released.
  int heldChars() const { return static_cast<int>(chars_.size()); }
  bool exceptionPending() const { return pending_ != 0; }

 private:
  struct Object {
    std::string type;  // class name, e.g. "android/net/Uri"
    std::string text;  // a string's text, a Uri's text, a class object's class name, a throwable's message
    int intent = 0;    // an intent's number
  };
  struct Ref {
    int object = 0;
    bool global = false;
    bool live = true;
  };
  struct Member {
    std::string type, name, signature;
    bool isStatic = false;
    bool isField = false;
  };

  friend struct FakeJavaEntries;
  static FakeJava& Of(JNIEnv* env);

  // Entry checks.
  bool NothingPending(const char* entry);
  const Object* Deref(const void* ref, const char* entry);
  bool IsA(const std::string& type, const std::string& base) const;

  jobject NewRef(int object, bool global = false);
  int NewObject(Object object);
  jclass ClassRef(const std::string& type);
  void Throw(const std::string& exceptionClass, const std::string& message);
  // Records the work; true if it must throw instead of running.
  bool Work(const std::string& work);
  const Member* FindMember(const std::string& type, const std::string& name, const std::string& signature,
                           bool isStatic, bool isField) const;
  const Member* MemberOf(const void* id, bool isField) const;
  // Checks the arguments against the signature; the argument texts for the work line.
  bool Arguments(const Member& member, const jvalue* args, std::vector<const Object*>& out, const char* entry);
  std::string Describe(const Object& object) const;
  // Runs a method on the object numbered `self` (0 for none) once its receiver and arguments are
  // checked; the reference it gives back.
  jobject Run(const Member& member, int self, const std::vector<const Object*>& args);

  JNINativeInterface_ table_{};
  JNIEnv env_{};
  std::map<int, Object> objects_;
  std::vector<Ref> refs_;  // a reference is its index plus one, times 16
  std::vector<Member> members_;
  std::set<std::string> removed_;
  std::map<const char*, std::unique_ptr<std::string>> chars_;
  std::vector<Intent> intents_;
  std::vector<Intent> started_;
  std::vector<std::string> java_, lookups_;
  std::string throwAt_, throwClass_, throwMessage_;
  int pending_ = 0;  // the pending exception's object
  int nextObject_ = 1;
  int activity_ = 0;
};

}  // namespace engine::testing

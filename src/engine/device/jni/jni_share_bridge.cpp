/*
 * Builds and starts Android share intents through JNI, keyed by integer ids. CreateIntent makes a
 * Java Intent, keeps it in intents_ as a global reference and returns its id; the setters then
 * change that object, and StartActivity hands it to the current activity. Each of these steps runs
 * its JNI calls through its own Calls object, which turns the rest into no-ops after the first
 * failure. The setters store that outcome in Held::failed, so later setters and StartActivity
 * leave the intent alone.
 */
#include "engine/device/jni/jni_share_bridge.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/platform/log.h"

namespace engine {
namespace {

constexpr char kIntentClass[] = "android/content/Intent";
constexpr char kUriClass[] = "android/net/Uri";
constexpr char kStringType[] = "Ljava/lang/String;";

// The Android constants the engine spells out, and the static fields of Intent that hold them:
// the bridge hands Java the field's own value.
struct IntentConstant {
  std::string_view value;
  const char* field;
};
// String() compares a text with the first column and reads the field named in the second.
// "android.intent.extra.TEXT", for example, is answered with Intent.EXTRA_TEXT, while a text that
// matches no row becomes a new Java string.
constexpr IntentConstant kIntentConstants[] = {
    {kActionSend, "ACTION_SEND"},
    {kExtraStream, "EXTRA_STREAM"},
    {kExtraText, "EXTRA_TEXT"},
};

// A local reference, deleted when it goes.
template <typename T>
class LocalRef {
 public:
  LocalRef() = default;
  LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
  LocalRef& operator=(LocalRef&& other) noexcept {
    if (this != &other) {
      Reset();
      env_ = other.env_;
      ref_ = std::exchange(other.ref_, nullptr);
    }
    return *this;
  }
  ~LocalRef() { Reset(); }

  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  void Reset() {
    if (ref_) env_->DeleteLocalRef(ref_);
    ref_ = nullptr;
  }
  JNIEnv* env_ = nullptr;
  T ref_ = nullptr;
};

// What the pending exception says (its toString), clearing it and everything thrown on the way.
std::string TakeException(JNIEnv* env) {
  // Fetched before the clear, which drops the pending exception. The clear must then come before
  // GetObjectClass and GetMethodID, because JNI allows only a few calls while an exception is
  // pending.
  LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
  env->ExceptionClear();
  if (!thrown) return "no exception";
  std::string text = "a Java exception";
  LocalRef<jclass> type(env, env->GetObjectClass(thrown.get()));
  jmethodID toString = type ? env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;") : nullptr;
  if (!toString) {
    env->ExceptionClear();
    return text;
  }
  LocalRef<jstring> said(env, static_cast<jstring>(env->CallObjectMethodA(thrown.get(), toString, nullptr)));
  if (env->ExceptionCheck() || !said) {
    env->ExceptionClear();
    return text;
  }
  if (const char* chars = env->GetStringUTFChars(said.get(), nullptr)) {
    text = chars;
    env->ReleaseStringUTFChars(said.get(), chars);
  } else {
    // A null here comes with an OutOfMemoryError pending, which would otherwise spill into the
    // caller's next JNI call.
    env->ExceptionClear();
  }
  return text;
}

// Packs object arguments for the JNI calls that take a jvalue array. The array carries neither
// types nor a count, so the arguments must match the method's signature in number and order.
std::vector<jvalue> Values(std::initializer_list<jobject> args) {
  std::vector<jvalue> values;
  for (jobject arg : args) {
    jvalue value;
    value.l = arg;
    values.push_back(value);
  }
  return values;
}

// The JNI calls of one bridge step. The first failure (a Java exception, or nothing where
// something was due) writes the error line, clears the exception and stops the rest: every
// later call of the step does nothing and gives nothing.
class Calls {
 public:
  explicit Calls(JNIEnv* env) : env_(env) {}
  bool ok() const { return ok_; }
  JNIEnv* env() const { return env_; }

  // After a failure this gives an empty reference. Its null get() may be passed to the next call
  // on the same Calls, which tests ok_ before it touches JNI, so a step can be written as a
  // straight line.
  LocalRef<jclass> FindClass(const char* name) {
    if (!ok_) return {};
    LocalRef<jclass> type(env_, env_->FindClass(name));
    Check(type.get(), std::string("class ") + name);
    return type;
  }

  // A jmethodID is not an object reference, so it needs no LocalRef.
  jmethodID Method(jclass type, const char* name, const char* signature) {
    if (!ok_) return nullptr;
    jmethodID method = env_->GetMethodID(type, name, signature);
    Check(method, std::string("method ") + name + signature);
    return method;
  }

  jmethodID StaticMethod(jclass type, const char* name, const char* signature) {
    if (!ok_) return nullptr;
    jmethodID method = env_->GetStaticMethodID(type, name, signature);
    Check(method, std::string("method ") + name + signature);
    return method;
  }

  // A Java string of the text; for the Android constants, the Intent field that holds it.
  LocalRef<jstring> String(jclass intentClass, std::string_view text) {
    if (!ok_) return {};
    for (const IntentConstant& constant : kIntentConstants) {
      if (constant.value != text) continue;
      jfieldID field = env_->GetStaticFieldID(intentClass, constant.field, kStringType);
      if (!Check(field, std::string("Intent.") + constant.field)) return {};
      LocalRef<jstring> value(env_, static_cast<jstring>(env_->GetStaticObjectField(intentClass, field)));
      Check(value.get(), std::string("Intent.") + constant.field);
      return value;
    }
    LocalRef<jstring> value(env_, env_->NewStringUTF(std::string(text).c_str()));
    Check(value.get(), "a Java string");
    return value;
  }

  // Passes no argument array, so the constructor must be one without parameters.
  LocalRef<jobject> New(jclass type, jmethodID constructor, const char* what) {
    if (!ok_) return {};
    LocalRef<jobject> made(env_, env_->NewObjectA(type, constructor, nullptr));
    Check(made.get(), what);
    return made;
  }

  // A null result counts as a failure, so this suits only methods that must return an object. The
  // Intent setters return the intent itself, which JNI hands back as a fresh local reference; a
  // caller that drops the result still frees it through LocalRef.
  LocalRef<jobject> CallObject(jobject target, jmethodID method, std::initializer_list<jobject> args,
                               const char* what) {
    if (!ok_) return {};
    const std::vector<jvalue> values = Values(args);
    LocalRef<jobject> result(env_, env_->CallObjectMethodA(target, method, values.data()));
    Check(result.get(), what);
    return result;
  }

  LocalRef<jobject> CallStaticObject(jclass type, jmethodID method, std::initializer_list<jobject> args,
                                     const char* what) {
    if (!ok_) return {};
    const std::vector<jvalue> values = Values(args);
    LocalRef<jobject> result(env_, env_->CallStaticObjectMethodA(type, method, values.data()));
    Check(result.get(), what);
    return result;
  }

  void CallVoid(jobject target, jmethodID method, std::initializer_list<jobject> args, const char* what) {
    if (!ok_) return;
    const std::vector<jvalue> values = Values(args);
    env_->CallVoidMethodA(target, method, values.data());
    CheckThrown(what);
  }

  // False, with the error line, if Java threw or `result` is null.
  bool Check(const void* result, std::string_view what) {
    // The exception is looked at first, because a failed JNI lookup both throws and gives null:
    // the error line then carries Java's reason instead of "gave nothing".
    if (!CheckThrown(what)) return false;
    if (!result) return Fail(std::string(what) + " gave nothing");
    return true;
  }

  // False, with the error line, if Java threw.
  bool CheckThrown(std::string_view what) {
    if (env_->ExceptionCheck()) return Fail(std::string(what) + " failed: " + TakeException(env_));
    return true;
  }

 private:
  bool Fail(const std::string& why) {
    Log::Error("Share: " + why);
    ok_ = false;
    return false;
  }

  JNIEnv* env_;
  bool ok_ = true;
};

}  // namespace

JniShareBridge::JniShareBridge(EnvSource env, ActivitySource activity)
    : env_(std::move(env)), activity_(std::move(activity)) {}

// The map frees only its own entries, so the global references are deleted here by hand.
// ShareIntents that outlive the bridge find its alive_ token gone and do not release the same ids
// again.
JniShareBridge::~JniShareBridge() {
  if (intents_.empty()) return;
  JNIEnv* env = Env();
  if (!env) return;
  for (auto& [id, held] : intents_) env->DeleteGlobalRef(held.intent);
}

// Asked for anew at each use, because a JNIEnv belongs to one thread and must not be kept for
// another.
JNIEnv* JniShareBridge::Env() const {
  JNIEnv* env = env_ ? env_() : nullptr;
  if (!env) Log::Error("Share: no Java environment on this thread");
  return env;
}

JniShareBridge::Held* JniShareBridge::Usable(int intent, JNIEnv*& env) {
  auto it = intents_.find(intent);
  // Tested before Env(), so a call on an ended share adds no further error line.
  if (it == intents_.end() || it->second.failed) return nullptr;
  env = Env();
  return env ? &it->second : nullptr;
}

int JniShareBridge::CreateIntent() {
  JNIEnv* env = Env();
  if (!env) return 0;
  Calls calls(env);
  LocalRef<jclass> type = calls.FindClass(kIntentClass);
  jmethodID constructor = calls.Method(type.get(), "<init>", "()V");
  LocalRef<jobject> made = calls.New(type.get(), constructor, "new Intent()");
  if (!calls.ok()) return 0;
  // The local reference in made is deleted when this call returns; the global one keeps the Java
  // object alive between calls.
  jobject kept = env->NewGlobalRef(made.get());
  if (!calls.Check(kept, "keeping the intent")) return 0;
  // Ids start at 1 and are spent only on success, which leaves 0 free to mean failure.
  const int id = nextId_++;
  intents_[id].intent = kept;
  return id;
}

void JniShareBridge::SetAction(int intent, std::string action) {
  JNIEnv* env = nullptr;
  Held* held = Usable(intent, env);
  if (!held) return;
  Calls calls(env);
  LocalRef<jclass> type = calls.FindClass(kIntentClass);
  LocalRef<jstring> value = calls.String(type.get(), action);
  jmethodID method = calls.Method(type.get(), "setAction", "(Ljava/lang/String;)Landroid/content/Intent;");
  calls.CallObject(held->intent, method, {value.get()}, "Intent.setAction");
  // Usable let only an unfailed intent through, so this assignment cannot wipe out an earlier
  // failure.
  held->failed = !calls.ok();
}

void JniShareBridge::PutExtra(int intent, std::string key, std::string text) {
  JNIEnv* env = nullptr;
  Held* held = Usable(intent, env);
  if (!held) return;
  Calls calls(env);
  LocalRef<jclass> type = calls.FindClass(kIntentClass);
  LocalRef<jstring> name = calls.String(type.get(), key);
  LocalRef<jstring> value = calls.String(type.get(), text);
  jmethodID method =
      calls.Method(type.get(), "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;");
  calls.CallObject(held->intent, method, {name.get(), value.get()}, "Intent.putExtra");
  held->failed = !calls.ok();
}

void JniShareBridge::PutExtraUri(int intent, std::string key, std::string uriOrPath) {
  JNIEnv* env = nullptr;
  Held* held = Usable(intent, env);
  if (!held) return;
  Calls calls(env);
  // uri = Uri.parse(text), then intent.putExtra(key, uri) with the Uri as a Parcelable.
  LocalRef<jclass> uriType = calls.FindClass(kUriClass);
  jmethodID parse = calls.StaticMethod(uriType.get(), "parse", "(Ljava/lang/String;)Landroid/net/Uri;");
  // String needs the Intent class for its constants, so the class is found before either string is
  // made, even the one meant for Uri.parse.
  LocalRef<jclass> type = calls.FindClass(kIntentClass);
  LocalRef<jstring> text = calls.String(type.get(), uriOrPath);
  LocalRef<jobject> uri = calls.CallStaticObject(uriType.get(), parse, {text.get()}, "Uri.parse");
  LocalRef<jstring> name = calls.String(type.get(), key);
  // The lookup goes by the declared parameter type, which is Parcelable. Uri implements it, but a
  // signature naming Uri would match no putExtra.
  jmethodID method =
      calls.Method(type.get(), "putExtra", "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;");
  calls.CallObject(held->intent, method, {name.get(), uri.get()}, "Intent.putExtra");
  held->failed = !calls.ok();
}

void JniShareBridge::SetType(int intent, std::string mime) {
  JNIEnv* env = nullptr;
  Held* held = Usable(intent, env);
  if (!held) return;
  Calls calls(env);
  LocalRef<jclass> type = calls.FindClass(kIntentClass);
  LocalRef<jstring> value = calls.String(type.get(), mime);
  jmethodID method = calls.Method(type.get(), "setType", "(Ljava/lang/String;)Landroid/content/Intent;");
  calls.CallObject(held->intent, method, {value.get()}, "Intent.setType");
  held->failed = !calls.ok();
}

bool JniShareBridge::StartActivity(const ShareIntent& intent, std::string_view chooserTitle) {
  // Bridges number their intents independently, so id 1 of another bridge could match an entry
  // here; BelongsTo rules that out before the lookup.
  auto it = intent.BelongsTo(*this) ? intents_.find(intent.id()) : intents_.end();
  if (it == intents_.end()) {
    Log::Error("Share: no such intent");
    return false;
  }
  Held& held = it->second;
  if (held.failed) return false;
  JNIEnv* env = Env();
  if (!env) return false;
  Calls calls(env);
  LocalRef<jobject> activity(env, activity_ ? activity_(env) : nullptr);
  if (!calls.Check(activity.get(), "the current activity")) return false;

  // This only borrows a reference. The chooser is declared outside the if so that its reference is
  // still live when startActivity receives it.
  jobject started = held.intent;
  LocalRef<jclass> intentType;
  LocalRef<jstring> title;
  LocalRef<jobject> chooser;
  if (!chooserTitle.empty()) {
    intentType = calls.FindClass(kIntentClass);
    jmethodID createChooser =
        calls.StaticMethod(intentType.get(), "createChooser",
                           "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;");
    title = calls.String(intentType.get(), chooserTitle);
    chooser =
        calls.CallStaticObject(intentType.get(), createChooser, {held.intent, title.get()}, "Intent.createChooser");
    started = chooser.get();
  }
  // GetObjectClass has no wrapper in Calls, so ok() is tested by hand. The activity's own class is
  // enough, because GetMethodID finds inherited methods too.
  LocalRef<jclass> activityType(env, calls.ok() ? env->GetObjectClass(activity.get()) : nullptr);
  if (calls.ok()) calls.Check(activityType.get(), "the activity's class");
  jmethodID startActivity = calls.Method(activityType.get(), "startActivity", "(Landroid/content/Intent;)V");
  calls.CallVoid(activity.get(), startActivity, {started}, "startActivity");
  // True means that startActivity returned without an exception, not that the user shared
  // anything.
  return calls.ok();
}

void JniShareBridge::ReleaseIntent(int intent) {
  auto it = intents_.find(intent);
  if (it == intents_.end()) return;
  const jobject kept = it->second.intent;
  // The reference was copied first, because erasing destroys the Held that stores it.
  intents_.erase(it);
  if (JNIEnv* env = Env()) env->DeleteGlobalRef(kept);
}

}  // namespace engine

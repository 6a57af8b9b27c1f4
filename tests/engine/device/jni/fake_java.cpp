/*
 * Plays the Java side of JNI, so that native code can be run and checked without a virtual
 * machine. The constructor fills a function table with the static functions of FakeJavaEntries and
 * hangs it on env_; these find the fake again through FakeJava::Of and work on its shared tables
 * of objects, references and members. Wrong use of JNI becomes a test failure, while an error Java
 * itself would raise becomes a pending exception. Method calls end in Run, which records them and
 * imitates their effect. The destructor checks that references, string characters and exceptions
 * were all cleaned up.
 */
#include "engine/device/jni/fake_java.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine::testing {
namespace {

// A JNI entry receives only the JNIEnv, so the fake behind it is kept here. The constructor sets
// it and the destructor clears it, which allows one fake at a time.
FakeJava* current = nullptr;

constexpr char kObject[] = "java/lang/Object";
constexpr char kClass[] = "java/lang/Class";
constexpr char kString[] = "java/lang/String";
constexpr char kIntent[] = "android/content/Intent";
constexpr char kUri[] = "android/net/Uri";
constexpr char kActivity[] = "android/app/Activity";
constexpr char kSdlActivity[] = "org/libsdl/app/SDLActivity";
constexpr char kThrowable[] = "java/lang/Throwable";

// The classes FindClass knows, each with its superclass and interfaces.
struct Known {
  const char* type;
  // Null only for java/lang/Object, which ends the climb in IsA.
  const char* super;
  std::vector<std::string> interfaces;
};
const std::vector<Known>& KnownClasses() {
  static const std::vector<Known> known = {
      {kObject, nullptr, {}},
      {kClass, kObject, {}},
      {kString, kObject, {"java/lang/CharSequence"}},
      {kIntent, kObject, {"android/os/Parcelable"}},
      {kUri, kObject, {"android/os/Parcelable"}},
      {kActivity, kObject, {}},
      {kSdlActivity, kActivity, {}},
      {kThrowable, kObject, {}},
  };
  return known;
}

// The result points into a static table that never changes, so it stays valid. Exception classes
// are not in the table and give nullptr.
const Known* FindKnown(const std::string& type) {
  for (const Known& k : KnownClasses())
    if (type == k.type) return &k;
  return nullptr;
}

// Lets exceptions with arbitrary class names count as Throwable, going by the ending alone, so
// that toString can be looked up on them.
bool IsThrowableName(const std::string& type) {
  auto endsWith = [&](std::string_view end) {
    return type.size() >= end.size() && type.compare(type.size() - end.size(), end.size(), end) == 0;
  };
  return endsWith("Exception") || endsWith("Error");
}

// "android/content/Intent" -> "Intent".
std::string Short(const std::string& type) { return type.substr(type.rfind('/') + 1); }

std::string Dotted(std::string type) {
  for (char& c : type)
    if (c == '/') c = '.';
  return type;
}

// The parameter types of a method signature ("(Ljava/lang/String;)V" -> {"java/lang/String"}); a
// parameter that is not an object reads as "?".
std::vector<std::string> Parameters(const std::string& signature) {
  std::vector<std::string> types;
  // Starts behind the opening bracket. For "(Ljava/lang/String;)V" the L is at 1 and the semicolon
  // at 18, so 16 characters from 2 are taken and the scan goes on at 19, the closing bracket,
  // where it stops.
  size_t i = 1;
  while (i < signature.size() && signature[i] != ')') {
    if (signature[i] == 'L') {
      const size_t end = signature.find(';', i);
      types.push_back(signature.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      types.push_back("?");
      ++i;
    }
  }
  return types;
}

// Gives the first character after the closing bracket: 'L' for a method that returns an object,
// 'V' for void. The callers pass method signatures only, since MemberOf has already turned away
// fields.
char ReturnKind(const std::string& signature) {
  const size_t close = signature.find(')');
  return close + 1 < signature.size() ? signature[close + 1] : '?';
}

}  // namespace

// The table's entries. Each checks how it is called, records what it did and plays Java.
struct FakeJavaEntries {
  static jclass FindClass(JNIEnv* env, const char* name) {
    FakeJava& f = FakeJava::Of(env);
    // Comes before any other work, because JNI forbids most calls while an exception is pending;
    // the caller has to clear it first.
    if (!f.NothingPending("FindClass")) return nullptr;
    // Noted before the class is checked, so failed lookups are listed too.
    f.lookups_.push_back(std::string("FindClass ") + name);
    // A missing class is something native code must cope with, so it raises a Java exception
    // instead of failing the test.
    if (!FindKnown(name) || f.removed_.count(name)) {
      f.Throw("java/lang/NoClassDefFoundError", name);
      return nullptr;
    }
    return f.ClassRef(name);
  }

  static jclass GetObjectClass(JNIEnv* env, jobject ref) {
    FakeJava& f = FakeJava::Of(env);
    if (!f.NothingPending("GetObjectClass")) return nullptr;
    const FakeJava::Object* object = f.Deref(ref, "GetObjectClass");
    // Deref passes null through without complaint, so an entry that needs an object has to report
    // null itself.
    if (!object) {
      ADD_FAILURE() << "GetObjectClass of null";
      return nullptr;
    }
    f.lookups_.push_back("GetObjectClass " + object->type);
    return f.ClassRef(object->type);
  }

  static jmethodID GetMethodID(JNIEnv* env, jclass type, const char* name, const char* signature) {
    return reinterpret_cast<jmethodID>(Lookup(env, "GetMethodID", type, name, signature, false, false));
  }
  static jmethodID GetStaticMethodID(JNIEnv* env, jclass type, const char* name, const char* signature) {
    return reinterpret_cast<jmethodID>(Lookup(env, "GetStaticMethodID", type, name, signature, true, false));
  }
  static jfieldID GetStaticFieldID(JNIEnv* env, jclass type, const char* name, const char* signature) {
    return reinterpret_cast<jfieldID>(Lookup(env, "GetStaticFieldID", type, name, signature, true, true));
  }

  static jobject GetStaticObjectField(JNIEnv* env, jclass type, jfieldID id) {
    FakeJava& f = FakeJava::Of(env);
    if (!f.NothingPending("GetStaticObjectField")) return nullptr;
    const FakeJava::Object* owner = f.Deref(type, "GetStaticObjectField");
    const FakeJava::Member* field = f.MemberOf(id, true);
    // An object of type kClass keeps the name of the class it stands for in its text, which is why
    // owner->text is compared with the field's class.
    if (!owner || owner->type != kClass || !field || !f.IsA(owner->text, field->type)) {
      ADD_FAILURE() << "GetStaticObjectField with a wrong class or field";
      return nullptr;
    }
    // Reading a field counts as work, recorded for example as "Intent.ACTION_SEND", so ThrowAt can
    // make it fail as well.
    if (f.Work(Short(field->type) + "." + field->name)) return nullptr;
    return f.NewRef(f.NewObject({kString, FieldValue(field->name), 0}));
  }

  static jobject NewObjectA(JNIEnv* env, jclass type, jmethodID id, const jvalue* args) {
    FakeJava& f = FakeJava::Of(env);
    if (!f.NothingPending("NewObjectA")) return nullptr;
    const FakeJava::Object* owner = f.Deref(type, "NewObjectA");
    const FakeJava::Member* method = f.MemberOf(id, false);
    // Constructors are not inherited, so the class must match exactly, unlike the IsA test for
    // instance methods in Call.
    if (!owner || owner->type != kClass || !method || method->name != "<init>" || method->type != owner->text) {
      ADD_FAILURE() << "NewObjectA with a wrong class or a method that is no constructor";
      return nullptr;
    }
    std::vector<const FakeJava::Object*> values;
    if (!f.Arguments(*method, args, values, "NewObjectA")) return nullptr;
    return f.Run(*method, 0, values);
  }

  static jobject CallObjectMethodA(JNIEnv* env, jobject self, jmethodID id, const jvalue* args) {
    return Call(env, "CallObjectMethodA", self, id, args, 'L');
  }
  static void CallVoidMethodA(JNIEnv* env, jobject self, jmethodID id, const jvalue* args) {
    Call(env, "CallVoidMethodA", self, id, args, 'V');
  }

  static jobject CallStaticObjectMethodA(JNIEnv* env, jclass type, jmethodID id, const jvalue* args) {
    FakeJava& f = FakeJava::Of(env);
    if (!f.NothingPending("CallStaticObjectMethodA")) return nullptr;
    const FakeJava::Object* owner = f.Deref(type, "CallStaticObjectMethodA");
    const FakeJava::Member* method = f.MemberOf(id, false);
    if (!owner || owner->type != kClass || !method || !method->isStatic || method->type != owner->text ||
        ReturnKind(method->signature) != 'L') {
      ADD_FAILURE() << "CallStaticObjectMethodA with a wrong class or method";
      return nullptr;
    }
    std::vector<const FakeJava::Object*> values;
    if (!f.Arguments(*method, args, values, "CallStaticObjectMethodA")) return nullptr;
    return f.Run(*method, 0, values);
  }

  static jstring NewStringUTF(JNIEnv* env, const char* text) {
    FakeJava& f = FakeJava::Of(env);
    if (!f.NothingPending("NewStringUTF")) return nullptr;
    return static_cast<jstring>(f.NewRef(f.NewObject({kString, text, 0})));
  }

  static const char* GetStringUTFChars(JNIEnv* env, jstring text, jboolean* isCopy) {
    FakeJava& f = FakeJava::Of(env);
    if (!f.NothingPending("GetStringUTFChars")) return nullptr;
    const FakeJava::Object* object = f.Deref(text, "GetStringUTFChars");
    if (!object || object->type != kString) {
      ADD_FAILURE() << "GetStringUTFChars of something that is no string";
      return nullptr;
    }
    // Each call hands out its own heap copy, keyed by its address, so that releases can be matched
    // to calls. The address is taken before the move and stays right, because moving the
    // unique_ptr leaves the string where it is.
    auto copy = std::make_unique<std::string>(object->text);
    const char* chars = copy->c_str();
    f.chars_[chars] = std::move(copy);
    if (isCopy) *isCopy = JNI_TRUE;
    return chars;
  }

  // Has no check for a pending exception, since JNI allows this call during clean-up after a
  // failure.
  static void ReleaseStringUTFChars(JNIEnv* env, jstring text, const char* chars) {
    FakeJava& f = FakeJava::Of(env);
    f.Deref(text, "ReleaseStringUTFChars");
    if (f.chars_.erase(chars) == 0) ADD_FAILURE() << "ReleaseStringUTFChars of characters not handed out";
  }

  static jboolean ExceptionCheck(JNIEnv* env) { return FakeJava::Of(env).pending_ != 0 ? JNI_TRUE : JNI_FALSE; }

  // Hands out a new local reference that the caller must release, and leaves the exception pending
  // until ExceptionClear.
  static jthrowable ExceptionOccurred(JNIEnv* env) {
    FakeJava& f = FakeJava::Of(env);
    return f.pending_ ? static_cast<jthrowable>(f.NewRef(f.pending_)) : nullptr;
  }

  static void ExceptionClear(JNIEnv* env) { FakeJava::Of(env).pending_ = 0; }

  static void DeleteLocalRef(JNIEnv* env, jobject ref) { Delete(env, ref, false); }
  static void DeleteGlobalRef(JNIEnv* env, jobject ref) { Delete(env, ref, true); }

  static jobject NewGlobalRef(JNIEnv* env, jobject ref) {
    FakeJava& f = FakeJava::Of(env);
    if (!f.NothingPending("NewGlobalRef")) return nullptr;
    if (!f.Deref(ref, "NewGlobalRef")) return nullptr;
    // Both references lead to the same object but are counted and released separately. The
    // object's id is passed by value, so it does not matter if NewRef makes refs_ grow.
    return f.NewRef(f.refs_[reinterpret_cast<std::uintptr_t>(ref) / 16 - 1].object, true);
  }

 private:
  static std::string FieldValue(const std::string& name) {
    if (name == "ACTION_SEND") return "android.intent.action.SEND";
    if (name == "EXTRA_STREAM") return "android.intent.extra.STREAM";
    if (name == "EXTRA_TEXT") return "android.intent.extra.TEXT";
    return {};
  }

  // Shared by the three id lookups. A null or wrong class is a test failure, but a member that is
  // not found raises NoSuchFieldError or NoSuchMethodError and returns 0.
  static std::uintptr_t Lookup(JNIEnv* env, const char* entry, jclass type, const char* name, const char* signature,
                               bool isStatic, bool isField) {
    FakeJava& f = FakeJava::Of(env);
    if (!f.NothingPending(entry)) return 0;
    const FakeJava::Object* owner = f.Deref(type, entry);
    if (!owner || owner->type != kClass) {
      ADD_FAILURE() << entry << " without a class";
      return 0;
    }
    f.lookups_.push_back(std::string(entry) + " " + owner->text + " " + name + " " + signature);
    const FakeJava::Member* member = f.FindMember(owner->text, name, signature, isStatic, isField);
    // The removal key uses the class that declares the member, not the one searched: startActivity
    // looked up on SDLActivity is removed as "android/app/Activity.startActivity".
    if (!member || f.removed_.count(member->type + "." + name)) {
      f.Throw(isField ? "java/lang/NoSuchFieldError" : "java/lang/NoSuchMethodError", std::string(name) + signature);
      return 0;
    }
    // The id is the position in members_ plus one, times 16, so the first member gets 16 and 0
    // stays free to mean failure. MemberOf undoes this, so members_ must keep its order once ids
    // are out.
    return static_cast<std::uintptr_t>(member - f.members_.data() + 1) * 16;
  }

  static jobject Call(JNIEnv* env, const char* entry, jobject self, jmethodID id, const jvalue* args, char kind) {
    FakeJava& f = FakeJava::Of(env);
    if (!f.NothingPending(entry)) return nullptr;
    const FakeJava::Object* receiver = f.Deref(self, entry);
    const FakeJava::Member* method = f.MemberOf(id, false);
    // The kind must fit the entry used: startActivity returns void and is accepted only through
    // CallVoidMethodA, setAction only through CallObjectMethodA.
    if (!receiver || !method || method->isStatic || method->name == "<init>" || ReturnKind(method->signature) != kind ||
        !f.IsA(receiver->type, method->type)) {
      ADD_FAILURE() << entry << " with a wrong receiver or method";
      return nullptr;
    }
    std::vector<const FakeJava::Object*> values;
    if (!f.Arguments(*method, args, values, entry)) return nullptr;
    return f.Run(*method, f.refs_[reinterpret_cast<std::uintptr_t>(self) / 16 - 1].object, values);
  }

  static void Delete(JNIEnv* env, jobject ref, bool global) {
    FakeJava& f = FakeJava::Of(env);
    // Releasing null is allowed and does nothing.
    if (!ref) return;
    const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(ref) / 16;
    if (index == 0 || index > f.refs_.size()) {
      ADD_FAILURE() << "releasing an unknown reference";
      return;
    }
    FakeJava::Ref& r = f.refs_[index - 1];
    if (!r.live) {
      ADD_FAILURE() << "a reference released twice";
    } else if (r.global != global) {
      ADD_FAILURE() << (global ? "a local reference released as a global one"
                               : "a global reference released as a local one");
    } else {
      // The slot is only marked dead and is not reused, so a later use or second release of the
      // same reference is still noticed.
      r.live = false;
    }
  }
};

FakeJava::FakeJava() {
  table_.FindClass = &FakeJavaEntries::FindClass;
  table_.GetObjectClass = &FakeJavaEntries::GetObjectClass;
  table_.GetMethodID = &FakeJavaEntries::GetMethodID;
  table_.GetStaticMethodID = &FakeJavaEntries::GetStaticMethodID;
  table_.GetStaticFieldID = &FakeJavaEntries::GetStaticFieldID;
  table_.GetStaticObjectField = &FakeJavaEntries::GetStaticObjectField;
  table_.NewObjectA = &FakeJavaEntries::NewObjectA;
  table_.CallObjectMethodA = &FakeJavaEntries::CallObjectMethodA;
  table_.CallVoidMethodA = &FakeJavaEntries::CallVoidMethodA;
  table_.CallStaticObjectMethodA = &FakeJavaEntries::CallStaticObjectMethodA;
  table_.NewStringUTF = &FakeJavaEntries::NewStringUTF;
  table_.GetStringUTFChars = &FakeJavaEntries::GetStringUTFChars;
  table_.ReleaseStringUTFChars = &FakeJavaEntries::ReleaseStringUTFChars;
  table_.ExceptionCheck = &FakeJavaEntries::ExceptionCheck;
  table_.ExceptionOccurred = &FakeJavaEntries::ExceptionOccurred;
  table_.ExceptionClear = &FakeJavaEntries::ExceptionClear;
  table_.DeleteLocalRef = &FakeJavaEntries::DeleteLocalRef;
  table_.NewGlobalRef = &FakeJavaEntries::NewGlobalRef;
  table_.DeleteGlobalRef = &FakeJavaEntries::DeleteGlobalRef;
  // env_ points at a table inside the same object, so a copied fake would still lead to the table
  // of the first.
  env_.functions = &table_;

  // What this Android offers, as in its SDK.
  members_ = {
      {kIntent, "<init>", "()V", false, false},
      {kIntent, "setAction", "(Ljava/lang/String;)Landroid/content/Intent;", false, false},
      {kIntent, "putExtra", "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;", false, false},
      {kIntent, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;", false, false},
      {kIntent, "setType", "(Ljava/lang/String;)Landroid/content/Intent;", false, false},
      {kIntent, "createChooser", "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;", true,
       false},
      {kIntent, "ACTION_SEND", "Ljava/lang/String;", true, true},
      {kIntent, "EXTRA_STREAM", "Ljava/lang/String;", true, true},
      {kIntent, "EXTRA_TEXT", "Ljava/lang/String;", true, true},
      {kUri, "parse", "(Ljava/lang/String;)Landroid/net/Uri;", true, false},
      {kActivity, "startActivity", "(Landroid/content/Intent;)V", false, false},
      {kThrowable, "toString", "()Ljava/lang/String;", false, false},
  };
  current = this;
}

// Code under test must have released what it holds before the fake goes out of scope. These are
// EXPECT checks, so several kinds of leftovers are reported in one run.
FakeJava::~FakeJava() {
  EXPECT_EQ(liveLocals(), 0) << "local references left";
  EXPECT_EQ(liveGlobals(), 0) << "global references left";
  EXPECT_EQ(heldChars(), 0) << "string characters not released";
  EXPECT_FALSE(exceptionPending()) << "an exception left pending";
  current = nullptr;
}

FakeJava& FakeJava::Of(JNIEnv* env) {
  // Aborts after the failure because the function returns a reference and has no fake to give
  // back.
  if (!current || env != &current->env_) {
    ADD_FAILURE() << "a JNI call through an environment that is not the fake's";
    std::abort();
  }
  return *current;
}

// The activity object is made once and shared, but each call returns a new local reference that
// the caller has to release.
jobject FakeJava::NewActivity() {
  if (!activity_) activity_ = NewObject({kSdlActivity, {}, 0});
  return NewRef(activity_);
}

// Arms a single exception for the first recorded work that begins with the given text.
// "Intent.setType" therefore matches "Intent.setType(text/plain)" whatever the argument is.
void FakeJava::ThrowAt(std::string work, std::string exceptionClass, std::string message) {
  throwAt_ = std::move(work);
  throwClass_ = std::move(exceptionClass);
  throwMessage_ = std::move(message);
}

// Takes a class such as "android/content/Intent" or a member such as
// "android/content/Intent.setType"; later lookups of it then raise the Java error for a missing
// class or member.
void FakeJava::Remove(std::string classOrMember) { removed_.insert(std::move(classOrMember)); }

// Intents are numbered from 1 in the order they were made. A number out of range, including the 0
// that other objects carry, gives a static empty intent instead of failing.
const FakeJava::Intent& FakeJava::intent(int n) const {
  static const Intent none;
  return n >= 1 && n <= static_cast<int>(intents_.size()) ? intents_[n - 1] : none;
}

int FakeJava::liveLocals() const {
  int n = 0;
  for (const Ref& r : refs_) n += r.live && !r.global;
  return n;
}

int FakeJava::liveGlobals() const {
  int n = 0;
  for (const Ref& r : refs_) n += r.live && r.global;
  return n;
}

bool FakeJava::NothingPending(const char* entry) {
  if (!pending_) return true;
  ADD_FAILURE() << entry << " called with an exception pending";
  return false;
}

// Turns a reference back into its object: 16 means refs_[0], 32 means refs_[1]. Null is returned
// silently and left to the caller to judge, while a dead or unknown reference fails the test.
const FakeJava::Object* FakeJava::Deref(const void* ref, const char* entry) {
  if (!ref) return nullptr;
  const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(ref) / 16;
  if (index == 0 || index > refs_.size() || !refs_[index - 1].live) {
    ADD_FAILURE() << entry << " given a released or unknown reference";
    return nullptr;
  }
  return &objects_.at(refs_[index - 1].object);
}

// Follows Java's assignment rules as far as the tables go: an SDLActivity is an Activity through
// its superclass, and a String is a CharSequence through its interface. Classes not in the table
// match only themselves, Object and, by name, Throwable.
bool FakeJava::IsA(const std::string& type, const std::string& base) const {
  if (type == base || base == kObject) return true;
  if (base == kThrowable && IsThrowableName(type)) return true;
  const Known* known = FindKnown(type);
  if (!known) return false;
  for (const std::string& interface : known->interfaces)
    if (interface == base) return true;
  return known->super && IsA(known->super, base);
}

// References are the slot number from 1, times 16, so they are never null. Slots are only added,
// so earlier references keep their meaning.
jobject FakeJava::NewRef(int object, bool global) {
  refs_.push_back({object, global, true});
  return reinterpret_cast<jobject>(static_cast<std::uintptr_t>(refs_.size()) * 16);
}

int FakeJava::NewObject(Object object) {
  // pending_ uses 0 for no exception, and Run gets 0 when there is no receiver, so ids have to
  // start above 0.
  const int id = nextObject_++;
  objects_[id] = std::move(object);
  return id;
}

// Keeps one class object per type and adds a new local reference on each call, so looking a class
// up twice means releasing twice.
jclass FakeJava::ClassRef(const std::string& type) {
  for (const auto& [id, object] : objects_)
    if (object.type == kClass && object.text == type) return static_cast<jclass>(NewRef(id));
  return static_cast<jclass>(NewRef(NewObject({kClass, type, 0})));
}

void FakeJava::Throw(const std::string& exceptionClass, const std::string& message) {
  pending_ = NewObject({exceptionClass, message, 0});
}

bool FakeJava::Work(const std::string& work) {
  // Recorded before the throw is decided, so the call that fails appears in the list as well.
  java_.push_back(work);
  // The empty case is tested first because an empty text would match the start of any work.
  if (throwAt_.empty() || work.compare(0, throwAt_.size(), throwAt_) != 0) return false;
  // Disarmed before throwing, so calls made while handling the exception run normally.
  throwAt_.clear();
  Throw(throwClass_, throwMessage_);
  return true;
}

const FakeJava::Member* FakeJava::FindMember(const std::string& type, const std::string& name,
                                             const std::string& signature, bool isStatic, bool isField) const {
  for (const Member& m : members_) {
    // The signature is compared too, which tells the two putExtra overloads apart.
    if (m.name != name || m.signature != signature || m.isStatic != isStatic || m.isField != isField) continue;
    // Static members belong to their class; instance methods are found from subclasses too.
    if (isStatic ? m.type == type : IsA(type, m.type)) return &m;
  }
  return nullptr;
}

const FakeJava::Member* FakeJava::MemberOf(const void* id, bool isField) const {
  const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(id) / 16;
  if (index == 0 || index > members_.size() || members_[index - 1].isField != isField) {
    ADD_FAILURE() << "an unknown " << (isField ? "field" : "method") << " id";
    return nullptr;
  }
  return &members_[index - 1];
}

// Resolves the arguments and checks each against the signature before the method runs. Null is
// refused like a wrong type, and a parameter that is not an object reads as "?" and matches
// nothing, so only methods that take objects can be used.
bool FakeJava::Arguments(const Member& member, const jvalue* args, std::vector<const Object*>& out, const char* entry) {
  const std::vector<std::string> types = Parameters(member.signature);
  if (!types.empty() && !args) {
    ADD_FAILURE() << entry << " of " << member.name << " without its arguments";
    return false;
  }
  for (size_t i = 0; i < types.size(); ++i) {
    const Object* value = Deref(args[i].l, entry);
    if (!value || !IsA(value->type, types[i])) {
      ADD_FAILURE() << entry << " of " << member.name << ": argument " << i + 1 << " is not a " << types[i];
      return false;
    }
    out.push_back(value);
  }
  return true;
}

// Gives the short text used in the record and in extras. An intent appears by its number, such as
// "Intent@1", since it has no text of its own.
std::string FakeJava::Describe(const Object& object) const {
  if (object.type == kString) return object.text;
  if (object.type == kUri) return "Uri " + object.text;
  if (object.type == kIntent) return "Intent@" + std::to_string(object.intent);
  return Short(object.type);
}

// Imitates the method by its name once the call is recorded as, for example,
// "Intent.setType(text/plain)" or "new Intent()". A method added to members_ needs a branch here,
// or it falls through to the intent builders at the end.
jobject FakeJava::Run(const Member& member, int self, const std::vector<const Object*>& args) {
  std::string work = member.name == "<init>" ? "new " + Short(member.type) : Short(member.type) + "." + member.name;
  work += "(";
  for (size_t i = 0; i < args.size(); ++i) work += (i ? ", " : "") + Describe(*args[i]);
  work += ")";
  // An armed exception stops the call before it has any effect, so no intent is made, changed or
  // started.
  if (Work(work)) return nullptr;

  const std::string& name = member.name;
  if (name == "<init>") {
    intents_.emplace_back();
    // The object stores the intent's number rather than its address, since intents_ may move when
    // it grows. The size after adding is that number, so the first intent is 1.
    return NewRef(NewObject({kIntent, {}, static_cast<int>(intents_.size())}));
  }
  if (name == "parse") return NewRef(NewObject({kUri, args[0]->text, 0}));
  // Follows Throwable's own form, the dotted class name, a colon and the message.
  if (name == "toString") {
    const Object& thrown = objects_.at(self);
    return NewRef(NewObject({kString, Dotted(thrown.type) + ": " + thrown.text, 0}));
  }
  if (name == "startActivity") {
    // Stores a copy, so changes made to the intent after the start do not show up in started_.
    started_.push_back(intent(args[0]->intent));
    return nullptr;
  }
  // Makes a second intent that names the wrapped one by number: if the shared intent is 1 and the
  // chooser comes next, the chooser is 2 and its INTENT extra reads "Intent@1".
  if (name == "createChooser") {
    Intent chooser;
    chooser.action = "android.intent.action.CHOOSER";
    chooser.extras = {{"android.intent.extra.INTENT", Describe(*args[0])},
                      {"android.intent.extra.TITLE", args[1]->text}};
    intents_.push_back(std::move(chooser));
    return NewRef(NewObject({kIntent, {}, static_cast<int>(intents_.size())}));
  }
  // The intent's builders change it and return it.
  Intent& target = intents_.at(objects_.at(self).intent - 1);
  if (name == "setAction") target.action = args[0]->text;
  if (name == "setType") target.type = args[0]->text;
  // A Uri is stored with "Uri " in front, so a test can tell the Parcelable overload from the
  // String one.
  if (name == "putExtra")
    target.extras.emplace_back(args[0]->text, args[1]->type == kUri ? Describe(*args[1]) : args[1]->text);
  // The same intent comes back under a new local reference, so native code that chains builders
  // must release each result as well as the original.
  return NewRef(self);
}

}  // namespace engine::testing

/*
 * Runs the JNI share bridge against a fake Java environment and compares the Java work it causes,
 * line by line, with the work a share should cause. BridgeOn supplies the bridge's two callbacks,
 * SharePicture drives one whole share, and ShareWork holds the expected record, which the failure
 * tests cut short at the failing step. The tests also watch the fake's counts of live references,
 * since a leak would not show in what is sent. The fake has to outlive the bridge, because the
 * callbacks refer to it and the bridge releases its global references through it.
 */
#include "engine/device/jni/jni_share_bridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/device/jni/fake_java.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

using testing::FakeJava;
using Strings = std::vector<std::string>;

constexpr char kPath[] = "/data/user/0/com.dazzle.day/files/ScreenshotApp.png";
constexpr char kText[] = "yey !! look what i made ...";

// Both callbacks capture the fake by reference. The second one makes a new local reference
// whenever it is called, and the bridge has to delete it; the liveLocals check after StartActivity
// fails if it does not.
std::unique_ptr<JniShareBridge> BridgeOn(FakeJava& java) {
  return std::make_unique<JniShareBridge>([&java] { return java.env(); },
                                          [&java](JNIEnv* env) {
                                            // A local reference is valid only in the thread whose
                                            // environment made it, so the bridge must pass on the
                                            // environment it got from the first callback.
                                            EXPECT_EQ(env, java.env());
                                            return java.NewActivity();
                                          });
}

// The photo shoot's share, checking after every call that no local reference is left behind.
bool SharePicture(ShareBridge& bridge, FakeJava& java) {
  // The intent is a local variable and is let go on return, which is why a caller can expect no
  // live global references straight after this function.
  ShareIntent intent = bridge.NewIntent();
  EXPECT_EQ(java.liveLocals(), 0) << "after NewIntent";
  // The setters' results are ignored, so when an early step fails the later calls are still made.
  // The failure tests rely on this to show that a failed intent causes no further Java work.
  intent.SetAction(kActionSend);
  EXPECT_EQ(java.liveLocals(), 0) << "after SetAction";
  intent.PutExtraUri(kExtraStream, std::string("file://") + kPath);
  EXPECT_EQ(java.liveLocals(), 0) << "after PutExtraUri";
  intent.PutExtra(kExtraText, kText);
  EXPECT_EQ(java.liveLocals(), 0) << "after PutExtra";
  intent.SetType("image/png");
  EXPECT_EQ(java.liveLocals(), 0) << "after SetType";
  // The result is kept until the reference and exception checks have run, so they cover a failed
  // start too.
  const bool started = bridge.StartActivity(intent);
  EXPECT_EQ(java.liveLocals(), 0) << "after StartActivity";
  // Few JNI functions may be called while an exception is pending, so one left behind here would
  // spoil the caller's next JNI call.
  EXPECT_FALSE(java.exceptionPending());
  return started;
}

// The record of one successful SharePicture. Positions matter, because FailureCase::workDone
// counts from the front: 4 keeps everything up to and including Uri.parse. Intent@1 fits only the
// first intent a fake makes; a second share on the same fake would start Intent@2.
const Strings& ShareWork() {
  // Static, so that two calls give iterators into the same vector; the failure test takes the
  // start and the end of its range from separate calls.
  static const Strings work = {
      "new Intent()",
      "Intent.ACTION_SEND",
      "Intent.setAction(android.intent.action.SEND)",
      std::string("Uri.parse(file://") + kPath + ")",
      "Intent.EXTRA_STREAM",
      std::string("Intent.putExtra(android.intent.extra.STREAM, Uri file://") + kPath + ")",
      "Intent.EXTRA_TEXT",
      std::string("Intent.putExtra(android.intent.extra.TEXT, ") + kText + ")",
      "Intent.setType(image/png)",
      "Activity.startActivity(Intent@1)",
  };
  return work;
}

TEST(JniShareBridgeTest, SharesThePhotoThroughTheIntentCallsInOrder) {
  FakeJava java;
  LogCapture log;
  SetShareBridge(BridgeOn(java));
  EXPECT_TRUE(SharePicture(Share(), java));
  EXPECT_EQ(java.liveGlobals(), 0) << "the intent is released when it goes";
  // The installed bridge refers to the local fake, so it is taken out before the test can return.
  // Doing it ahead of the ASSERT below means that an early exit does not leave a bridge with a
  // dangling reference.
  SetShareBridge(nullptr);

  EXPECT_EQ(java.java(), ShareWork());
  ASSERT_EQ(java.started().size(), 1u);
  const FakeJava::Intent& sent = java.started()[0];
  EXPECT_EQ(sent.action, "android.intent.action.SEND");
  EXPECT_EQ(sent.type, "image/png");
  // The "Uri " prefix is the fake's mark for a Uri value. It shows that the stream went in as a
  // Uri object and not as a plain string.
  const std::vector<std::pair<std::string, std::string>> extras = {
      {"android.intent.extra.STREAM", std::string("Uri file://") + kPath},
      {"android.intent.extra.TEXT", kText},
  };
  EXPECT_EQ(sent.extras, extras);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST(JniShareBridgeTest, LooksUpTheAndroidClassesMethodsAndFields) {
  FakeJava java;
  auto bridge = BridgeOn(java);
  EXPECT_TRUE(SharePicture(*bridge, java));
  // Intent is looked up afresh for each step, so a bridge that kept classes or ids between calls
  // would need a new list here even if its shares still worked. The two putExtra lookups differ
  // only in signature: Parcelable for the stream, String for the text. startActivity is looked up
  // on the activity's own class, which GetObjectClass returns.
  const Strings lookups = {
      "FindClass android/content/Intent",
      "GetMethodID android/content/Intent <init> ()V",
      "FindClass android/content/Intent",
      "GetStaticFieldID android/content/Intent ACTION_SEND Ljava/lang/String;",
      "GetMethodID android/content/Intent setAction (Ljava/lang/String;)Landroid/content/Intent;",
      "FindClass android/net/Uri",
      "GetStaticMethodID android/net/Uri parse (Ljava/lang/String;)Landroid/net/Uri;",
      "FindClass android/content/Intent",
      "GetStaticFieldID android/content/Intent EXTRA_STREAM Ljava/lang/String;",
      "GetMethodID android/content/Intent putExtra (Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;",
      "FindClass android/content/Intent",
      "GetStaticFieldID android/content/Intent EXTRA_TEXT Ljava/lang/String;",
      "GetMethodID android/content/Intent putExtra (Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;",
      "FindClass android/content/Intent",
      "GetMethodID android/content/Intent setType (Ljava/lang/String;)Landroid/content/Intent;",
      "GetObjectClass org/libsdl/app/SDLActivity",
      "GetMethodID org/libsdl/app/SDLActivity startActivity (Landroid/content/Intent;)V",
  };
  EXPECT_EQ(java.lookups(), lookups);
}

TEST(JniShareBridgeTest, AnActivityThatCannotBeFoundEndsTheShareWithAnErrorLine) {
  FakeJava java;
  LogCapture log;
  auto bridge = BridgeOn(java);
  // Only the first matching work throws, which lets the second share at the end of this test
  // succeed on the same fake.
  java.ThrowAt("Activity.startActivity", "android/content/ActivityNotFoundException",
               "No Activity found to handle Intent { act=android.intent.action.SEND typ=image/png }");
  EXPECT_FALSE(SharePicture(*bridge, java));

  EXPECT_FALSE(java.exceptionPending());
  EXPECT_TRUE(java.started().empty());
  // The failing startActivity is itself recorded, so the whole list is expected, followed by the
  // one toString call that supplies the text for the error line.
  Strings work = ShareWork();
  work.push_back("Throwable.toString()");
  EXPECT_EQ(java.java(), work);
  ASSERT_EQ(log.count(LogLevel::Error), 1);
  // Java's toString writes the class name with dots, although JNI and ThrowAt name it with
  // slashes.
  EXPECT_EQ(log.lines().back().text,
            "Share: startActivity failed: android.content.ActivityNotFoundException: No Activity found to handle "
            "Intent { act=android.intent.action.SEND typ=image/png }");
  // The characters of the exception's text have to be given back on the error path as well.
  EXPECT_EQ(java.heldChars(), 0);

  // The bridge is not stuck: the next share goes through.
  EXPECT_TRUE(SharePicture(*bridge, java));
  // One and not two, since the start that threw does not count as started.
  EXPECT_EQ(java.started().size(), 1u);
}

// A failure at one step of the share: Java throws there, or this Android lacks a class or member.
struct FailureCase {
  // Ends up in the generated test name, so it must be unique and free of spaces and punctuation.
  std::string name;
  // Each row fills either this or remove and leaves the other empty.
  std::string throwAt;  // the Java work that throws
  std::string remove;   // or the class or member that is missing
  std::string reason;   // what the error line says Java threw
  // Lookups are not Java work, so a missing member counts one less than a throw at the same step:
  // setType throwing gives 9, setType missing gives 8.
  size_t workDone;      // how much of the share's Java work happens, the failing one included
};

// GoogleTest finds this overload through the argument's namespace and prints the case by its name
// instead of as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class JniShareFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(JniShareFailureTest, EndsTheShareThereWithOneErrorLineAndNothingPending) {
  const FailureCase& c = GetParam();
  FakeJava java;
  LogCapture log;
  auto bridge = BridgeOn(java);
  if (!c.throwAt.empty()) java.ThrowAt(c.throwAt, "java/lang/IllegalStateException", "refused");
  if (!c.remove.empty()) java.Remove(c.remove);

  EXPECT_FALSE(SharePicture(*bridge, java));
  EXPECT_FALSE(java.exceptionPending());
  EXPECT_TRUE(java.started().empty());
  // Takes the first workDone entries. With 0, as when the Intent class is missing, only the
  // toString call is left to expect.
  Strings work(ShareWork().begin(), ShareWork().begin() + static_cast<std::ptrdiff_t>(c.workDone));
  work.push_back("Throwable.toString()");
  EXPECT_EQ(java.java(), work) << "nothing after the failure is done";
  EXPECT_EQ(log.count(LogLevel::Error, c.reason), 1);
  EXPECT_EQ(java.heldChars(), 0);
}

// The throwing rows follow the order of ShareWork, so their counts run from 1 to 10, and a change
// to that list shifts the counts here. The two putExtra rows include the key because both works
// start with "Intent.putExtra(", and the shorter text would match the stream's call first.
// startActivity is removed under android/app/Activity, although the bridge looks it up on the
// SDLActivity class that inherits it.
const FailureCase kFailures[] = {
    {"NewIntent", "new Intent", "", "java.lang.IllegalStateException: refused", 1},
    {"ActionField", "Intent.ACTION_SEND", "", "java.lang.IllegalStateException: refused", 2},
    {"SetAction", "Intent.setAction", "", "java.lang.IllegalStateException: refused", 3},
    {"UriParse", "Uri.parse", "", "java.lang.IllegalStateException: refused", 4},
    {"StreamField", "Intent.EXTRA_STREAM", "", "java.lang.IllegalStateException: refused", 5},
    {"PutStream", "Intent.putExtra(android.intent.extra.STREAM", "", "java.lang.IllegalStateException: refused", 6},
    {"TextField", "Intent.EXTRA_TEXT", "", "java.lang.IllegalStateException: refused", 7},
    {"PutText", "Intent.putExtra(android.intent.extra.TEXT", "", "java.lang.IllegalStateException: refused", 8},
    {"SetType", "Intent.setType", "", "java.lang.IllegalStateException: refused", 9},
    {"StartActivity", "Activity.startActivity", "", "java.lang.IllegalStateException: refused", 10},
    {"NoIntentClass", "", "android/content/Intent", "java.lang.NoClassDefFoundError: android/content/Intent", 0},
    {"NoUriClass", "", "android/net/Uri", "java.lang.NoClassDefFoundError: android/net/Uri", 3},
    {"NoSetType", "", "android/content/Intent.setType",
     "java.lang.NoSuchMethodError: setType(Ljava/lang/String;)Landroid/content/Intent;", 8},
    {"NoTextField", "", "android/content/Intent.EXTRA_TEXT", "java.lang.NoSuchFieldError: EXTRA_TEXTLjava/lang/String;",
     6},
    {"NoStartActivity", "", "android/app/Activity.startActivity",
     "java.lang.NoSuchMethodError: startActivity(Landroid/content/Intent;)V", 9},
};

INSTANTIATE_TEST_SUITE_P(Steps, JniShareFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(JniShareBridgeTest, AChooserTitleWrapsTheIntentInTheSystemChooser) {
  FakeJava java;
  auto bridge = BridgeOn(java);
  ShareIntent intent = bridge->NewIntent();
  intent.SetAction(kActionSend).PutExtra(kExtraText, "hi").SetType("text/plain");
  EXPECT_TRUE(bridge->StartActivity(intent, "Send with"));
  EXPECT_EQ(java.liveLocals(), 0);

  // createChooser makes an intent of its own, so the one started is Intent@2, and the caller's
  // Intent@1 travels inside it as an extra.
  const Strings tail = {"Intent.createChooser(Intent@1, Send with)", "Activity.startActivity(Intent@2)"};
  // Guards the iterator arithmetic below, which steps back two entries from the end.
  ASSERT_GE(java.java().size(), 2u);
  EXPECT_EQ(Strings(java.java().end() - 2, java.java().end()), tail);
  ASSERT_EQ(java.started().size(), 1u);
  EXPECT_EQ(java.started()[0].action, "android.intent.action.CHOOSER");
  const std::vector<std::pair<std::string, std::string>> extras = {{"android.intent.extra.INTENT", "Intent@1"},
                                                                   {"android.intent.extra.TITLE", "Send with"}};
  EXPECT_EQ(java.started()[0].extras, extras);
  // Wrapping must leave the caller's intent as it was filled.
  EXPECT_EQ(java.intent(1).type, "text/plain");
}

TEST(JniShareBridgeTest, OtherTextsGoToJavaAsTheyAre) {
  FakeJava java;
  auto bridge = BridgeOn(java);
  ShareIntent intent = bridge->NewIntent();
  intent.SetAction("android.intent.action.VIEW").PutExtra("subject", "Look").PutExtraUri(kExtraStream, "content://x/1");
  EXPECT_EQ(java.intent(1).action, "android.intent.action.VIEW");
  const std::vector<std::pair<std::string, std::string>> extras = {
      {"subject", "Look"}, {"android.intent.extra.STREAM", "Uri content://x/1"}};
  EXPECT_EQ(java.intent(1).extras, extras);
  // kActionSend is fetched from Intent's static field, but another action has to be passed on as
  // its literal text without reading that field.
  EXPECT_EQ(std::count(java.java().begin(), java.java().end(), "Intent.ACTION_SEND"), 0);
}

TEST(JniShareBridgeTest, IntentsAreReleasedWhenTheyGoOrWithTheBridge) {
  FakeJava java;
  auto bridge = BridgeOn(java);
  ShareIntent first = bridge->NewIntent();
  ShareIntent second = bridge->NewIntent();
  // Each live intent is held by one global reference.
  EXPECT_EQ(java.liveGlobals(), 2);
  {
    // The move must hand the reference over, not duplicate it: the count stays at 2 here and drops
    // to 1 when moved leaves the scope, while the emptied first has nothing left to release.
    ShareIntent moved = std::move(first);
    EXPECT_EQ(java.liveGlobals(), 2);
  }
  EXPECT_EQ(java.liveGlobals(), 1);
  second.SetType("image/png");  // a dead intent does no Java work
  // The bridge goes while second still exists, so it has to release that intent's reference
  // itself, and second must not touch the destroyed bridge afterwards.
  bridge.reset();
  EXPECT_EQ(java.liveGlobals(), 0);
  // The baseline is taken once the bridge is gone; the SetType above ran while it was alive and is
  // already counted.
  const size_t work = java.java().size();
  second.SetType("text/plain");
  EXPECT_EQ(java.java().size(), work);
  EXPECT_EQ(java.liveLocals(), 0);
}

TEST(JniShareBridgeTest, WithoutAnEnvironmentOrAnActivityNothingIsSent) {
  FakeJava java;
  LogCapture log;
  {
    JniShareBridge noEnv([]() -> JNIEnv* { return nullptr; }, [&java](JNIEnv*) { return java.NewActivity(); });
    ShareIntent intent = noEnv.NewIntent();
    EXPECT_FALSE(intent);
    EXPECT_FALSE(noEnv.StartActivity(intent));
    EXPECT_TRUE(java.java().empty());
    // Expected once although two calls fail, so starting the empty intent must not report the
    // environment again.
    EXPECT_EQ(log.count(LogLevel::Error, "Share: no Java environment on this thread"), 1);
  }
  {
    JniShareBridge noActivity([&java] { return java.env(); }, [](JNIEnv*) -> jobject { return nullptr; });
    ShareIntent intent = noActivity.NewIntent();
    // An intent can be made and filled without an activity; the missing activity matters only when
    // the intent is started.
    intent.SetType("image/png");
    EXPECT_FALSE(noActivity.StartActivity(intent));
    EXPECT_EQ(log.count(LogLevel::Error, "Share: the current activity gave nothing"), 1);
    EXPECT_TRUE(java.started().empty());
  }
  // The bridges and intents above have left their scopes, so a failed start must not have kept a
  // reference either.
  EXPECT_EQ(java.liveGlobals(), 0);
  EXPECT_EQ(java.liveLocals(), 0);
}

TEST(JniShareBridgeTest, IntentsOfAnotherBridgeAreNotItsOwn) {
  FakeJava java;
  LogCapture log;
  auto bridge = BridgeOn(java);
  ShareIntent own = bridge->NewIntent();
  DesktopShareBridge other([](const std::filesystem::path&) { return true; });
  // Both intents are the first of their bridge, so a check by id alone could take this one for
  // own.
  ShareIntent foreign = other.NewIntent();
  EXPECT_FALSE(bridge->StartActivity(foreign));
  EXPECT_FALSE(bridge->StartActivity(ShareIntent()));
  // One line for the foreign intent and one for the empty one.
  EXPECT_EQ(log.count(LogLevel::Error, "Share: no such intent"), 2);
  EXPECT_TRUE(java.started().empty());
  // The refusals must not harm the bridge's own intent.
  EXPECT_TRUE(bridge->StartActivity(own));
}

}  // namespace
}  // namespace engine

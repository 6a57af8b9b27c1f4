/*
 * Checks the two ways a component delays work: steps scheduled with Invoke or After, and sequences
 * started with StartSequence. A test schedules on a Recorder, moves the World's time on by seconds
 * or frames, then reads the Recorder's count and the lines in Calls(). Steps go on while their
 * object is inactive and end with its destruction, whereas a sequence ends at deactivation as
 * well.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "support/recorder.h"

using namespace engine;
using enginetest::Calls;
using enginetest::CallsWith;
using enginetest::Recorder;

namespace {

class TimedStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::RegisterTestClasses();
    Calls().clear();
    // The world owns the component, so rec must not be used once its object has been destroyed and
    // a frame has ended.
    rec = world.CreateObject("A")->AddComponent<Recorder>();
  }
  World world;
  Recorder* rec = nullptr;
};

TEST_F(TimedStepsTest, SchedulingTwiceLeavesTwoSchedules) {
  rec->Invoke("Tick", 0.5f);
  rec->Invoke("Tick", 0.5f);
  // The clock stands at 0.45 here and at 0.55 after the next advance, so both schedules fall due
  // between the two checks.
  world.AdvanceSeconds(0.45);
  EXPECT_EQ(rec->count, 0);
  world.AdvanceSeconds(0.1);
  EXPECT_EQ(rec->count, 2);
}

TEST_F(TimedStepsTest, StepCancellingItsOwnNameCollapsesRepeats) {
  rec->Invoke("TickOnce", 0.5f);
  world.AdvanceSeconds(0.2);
  // Due at 0.7, while the first is due at 0.5; the clock runs on to 1.2, so this one would have
  // run too had it not been cancelled.
  rec->Invoke("TickOnce", 0.5f);
  world.AdvanceSeconds(1.0);
  EXPECT_EQ(rec->count, 1);  // the first run cancelled the second schedule
}

TEST_F(TimedStepsTest, CancelRemovesEveryScheduleOfTheName) {
  rec->Invoke("Tick", 0.2f);
  rec->Invoke("Tick", 0.4f);
  rec->Invoke("TickOnce", 0.4f);
  EXPECT_TRUE(rec->IsInvoking("Tick"));
  rec->CancelInvoke("Tick");
  EXPECT_FALSE(rec->IsInvoking("Tick"));
  world.AdvanceSeconds(1);
  // CallsWith matches part of a line, so "Tick" also finds "A:TickOnce"; cancelling, by contrast,
  // goes by the exact name and left TickOnce scheduled.
  EXPECT_EQ(CallsWith("Tick").back(), "A:TickOnce");
  EXPECT_EQ(rec->count, 1);
}

TEST_F(TimedStepsTest, StepsRunWhileInactiveAndEndWithTheComponent) {
  rec->Invoke("Tick", 0.1f);
  rec->gameObject().SetActive(false);
  world.AdvanceSeconds(0.2);
  EXPECT_EQ(rec->count, 1);

  rec->Invoke("Tick", 0.1f);
  world.Destroy(&rec->gameObject());
  // One frame of 1/60 is shorter than the delay of 0.1, so the step is still waiting when its
  // component goes.
  world.Step(1.0f / 60);  // destroyed at the end of this frame
  world.AdvanceSeconds(0.5);
  EXPECT_EQ(CallsWith("Tick").size(), 1u);
  EXPECT_EQ(world.scheduler().PendingCount(), 0u);
}

TEST_F(TimedStepsTest, StepsAndSequencesDueInTheFrameTheirScreenIsDestroyedDoNotRun) {
  // A screen hidden by a press in the very frame its step falls due: the step must not act.
  GameObject* screen = world.CreateObject("Screen");
  auto* below = world.CreateObject("Panel", screen)->AddComponent<Recorder>();
  int acts = 0;
  below->Invoke("Tick", 0.1f);
  below->StartSequence(Sequence().Wait(0.1).Then([&] { ++acts; }));
  rec->Invoke("Tick", 0.1f);
  world.AdvanceFrames(5);  // due in the sixth frame
  // Destruction takes effect at the end of the coming frame, the same one in which the steps reach
  // 0.1, so the screen still exists when they fall due.
  world.Destroy(screen);
  world.AdvanceSeconds(0.05);
  EXPECT_EQ(CallsWith("Tick"), (std::vector<std::string>{"A:Tick"}));  // other objects' steps still run
  EXPECT_EQ(acts, 0);
}

// Frame lengths do not add up exactly: 0.02f is slightly below 0.02, so 50 such frames sum to just
// under 1. The step must still run in the 50th frame, and not in the 49th or 51st.
TEST_F(TimedStepsTest, DueInTheFrameThatReachesTheDelayWhateverTheFrameLength) {
  struct Case {
    float frame;
    int frames;  // frames that make up one second
  };
  for (const Case c : {Case{1.0f / 60, 60}, Case{0.02f, 50}, Case{0.1f, 10}, Case{1.0f / 30, 30}}) {
    auto* r = world.CreateObject("R")->AddComponent<Recorder>();
    int acts = 0;
    r->Invoke("Tick", 1);
    r->StartSequence(Sequence().Wait(1).Then([&] { ++acts; }));
    world.AdvanceFrames(c.frames - 1, c.frame);
    EXPECT_EQ(r->count, 0) << c.frame;
    world.AdvanceFrames(1, c.frame);
    EXPECT_EQ(r->count, 1) << c.frame;
    EXPECT_EQ(acts, 1) << c.frame;
    world.Destroy(&r->gameObject());
    world.Step(c.frame);
  }
}

TEST_F(TimedStepsTest, UnknownNameIsAnErrorLineAtTheCall) {
  LogCapture log;
  rec->Invoke("NoSuchStep", 0.1f);
  EXPECT_EQ(log.count(LogLevel::Error, "NoSuchStep"), 1);
  // Without a name, IsInvoking asks about any step of the component: the refused call left nothing
  // scheduled.
  EXPECT_FALSE(rec->IsInvoking());
}

TEST_F(TimedStepsTest, GameTimeScaleZeroStopsSteps) {
  rec->Invoke("Tick", 0.1f);
  Time::SetTimeScale(0);
  world.AdvanceSeconds(1);
  EXPECT_EQ(rec->count, 0);
  // The scale is static, so it has to return to 1 for later tests too; the check above is an
  // EXPECT, which lets this line run even when it fails.
  Time::SetTimeScale(1);
  world.AdvanceSeconds(0.2);
  EXPECT_EQ(rec->count, 1);
}

TEST_F(TimedStepsTest, ScheduledFromARunningStepWaitsForTheNextFrame) {
  struct Chain : Component {
    int runs = 0;
    void Again() {
      ++runs;
      Invoke("Again", 0);
    }
  };
  // Invoke finds a step by its registered name, so the local class needs this before "Again" can
  // be scheduled.
  Class<Chain>("TimedChain").method("Again", &Chain::Again);
  auto* chain = world.CreateObject("C")->AddComponent<Chain>();
  chain->Invoke("Again", 0);
  world.AdvanceFrames(3);
  EXPECT_EQ(chain->runs, 3);  // one per frame, never an endless loop within one
}

// A step of the component's own code, run later by key: in one queue with the named steps, in due
// order and scheduling order, cancelled by its key, ended with its component.
TEST_F(TimedStepsTest, AStepByKeyRunsInTheSameQueueAsNamedStepsAndCancelsByItsKey) {
  // Due times are 0.2, 0.2 and 0.1, so "tick first" runs first although it was scheduled third,
  // and the two at 0.2 keep their scheduling order. Had "dropped" run, the count would be 103
  // instead of 3.
  rec->After("tick later", 0.2f, &Recorder::Tick);
  rec->Invoke("TickOnce", 0.2f);
  rec->After("tick first", 0.1f, &Recorder::Tick);
  rec->After("dropped", 0.1f, [](Component& c) { static_cast<Recorder&>(c).Add(100); });
  EXPECT_TRUE(rec->IsInvoking("dropped"));
  rec->CancelInvoke("dropped");
  EXPECT_FALSE(rec->IsInvoking("dropped"));
  EXPECT_TRUE(rec->IsInvoking("tick later"));
  world.AdvanceSeconds(0.5);
  EXPECT_EQ(CallsWith("Tick"), (std::vector<std::string>{"A:Tick", "A:Tick", "A:TickOnce"}));
  EXPECT_EQ(rec->count, 3);

  rec->After("tick", 0.1f, &Recorder::Tick);
  world.Destroy(&rec->gameObject());
  world.Step(1.0f / 60);
  world.AdvanceSeconds(0.5);
  EXPECT_EQ(CallsWith("Tick").size(), 3u);
  EXPECT_EQ(world.scheduler().PendingCount(), 0u);
}

TEST_F(TimedStepsTest, AStepByKeyThatFailsGivesAnErrorLineNamingItsKey) {
  LogCapture log;
  rec->After("touch the other", 0.1f, &Recorder::TouchOther);  // no other object: throws
  // Due at the same moment as the failing step and scheduled after it, so it shows that the
  // exception does not stop the queue.
  rec->After("tick", 0.1f, &Recorder::Tick);
  world.AdvanceSeconds(0.2);
  EXPECT_EQ(log.count(LogLevel::Error, "touch the other"), 1);
  EXPECT_EQ(rec->count, 1) << "the next step still runs";
}

TEST_F(TimedStepsTest, SequenceWaitsActsAndStopsOnDeactivation) {
  int acts = 0;
  // The waits add up: the acts are due at 0.5 and 1.0. The clock stops at 0.55 between them, and
  // later runs to 1.55, well past the second.
  rec->StartSequence(Sequence().Wait(0.5).Then([&] { ++acts; }).Wait(0.5).Then([&] { ++acts; }));
  world.AdvanceSeconds(0.55);
  EXPECT_EQ(acts, 1);
  rec->gameObject().SetActive(false);
  rec->gameObject().SetActive(true);
  world.AdvanceSeconds(1);
  EXPECT_EQ(acts, 1);  // deactivation ended it for good
  EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

TEST_F(TimedStepsTest, SequenceStopsWhenItsObjectIsDestroyed) {
  int acts = 0;
  rec->StartSequence(Sequence().Wait(0.3).Then([&] { ++acts; }));
  world.Destroy(&rec->gameObject());
  world.AdvanceSeconds(1);
  EXPECT_EQ(acts, 0);
}

}  // namespace

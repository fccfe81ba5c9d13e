/*
 * Checks when coroutines started on a component resume, and what ends them early. Host's routines
 * write to trace around each wait, so its contents show how far a routine got. StartRoutine runs a
 * routine up to its first wait straight away, and ticks of the world carry it on from there.
 * Stopping, deactivating or destroying the owner drops a waiting routine, and routineCount shows
 * that nothing is left behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

using ::testing::ElementsAre;

struct Host : Component {
  std::vector<std::string> trace;

  Routine Seconds(float t) {
    trace.push_back("begin");
    co_await WaitSeconds{t};
    trace.push_back("game");
  }
  Routine Realtime(float t) {
    co_await WaitRealtime{t};
    trace.push_back("real");
  }
  Routine Frames() {
    trace.push_back("f0");
    co_await NextFrame{};
    trace.push_back("f1");
    co_await EndOfFrame{};
    trace.push_back("eof");
  }
  Routine Child() {
    trace.push_back("child");
    co_await NextFrame{};
    trace.push_back("child done");
  }
  Routine Parent() {
    trace.push_back("parent");
    co_await Child();
    trace.push_back("parent done");
  }
  // The pointer is read again at each poll, so the flag has to outlive the routine.
  Routine Until(bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    trace.push_back("until");
  }
  Routine Throws() {
    // The wait comes first so that the exception is thrown during a tick and not inside
    // StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  Routine DeactivatesSelf() {
    trace.push_back("a");
    gameObject().SetActive(false);
    trace.push_back("b");  // the current step finishes
    co_await NextFrame{};
    trace.push_back("never");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  World world;
  // Built from world, so world has to be declared first.
  Host& host = world.CreateObject("H").AddComponent<Host>();
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
};

TEST_F(RoutineTest, GameTimeWaitHoldsWhileTimeScaleIsZeroRealTimeDoesNot) {
  host.StartRoutine(host.Seconds(0.25f));
  host.StartRoutine(host.Realtime(0.25f));
  world.time().timeScale = 0;
  // Five frames are 0.5 s of real time, past the 0.25 s wait, while game time stands still.
  Frames(5);
  EXPECT_THAT(host.trace, ElementsAre("begin", "real"));
  world.time().timeScale = 1;
  // Two frames give 0.2 s of game time, just short of 0.25 s; the third reaches 0.3 s and resumes
  // the routine.
  Frames(2);
  EXPECT_EQ(host.trace.size(), 2u);
  Frames(1);
  EXPECT_THAT(host.trace, ElementsAre("begin", "real", "game"));
}

TEST_F(RoutineTest, StartRunsToFirstWaitThenNextFrameThenEndOfFrame) {
  host.StartRoutine(host.Frames());
  EXPECT_THAT(host.trace, ElementsAre("f0"));
  Frames(1);
  EXPECT_THAT(host.trace, ElementsAre("f0", "f1", "eof"));
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenDone) {
  host.StartRoutine(host.Parent());
  EXPECT_THAT(host.trace, ElementsAre("parent", "child"));
  Frames(1);
  EXPECT_THAT(host.trace, ElementsAre("parent", "child", "child done", "parent done"));
}

TEST_F(RoutineTest, WaitUntilTrueContinuesAtOnceElsePolls) {
  bool flag = true;
  host.StartRoutine(host.Until(&flag));
  // No tick has run yet: a condition that already holds does not cost a frame.
  EXPECT_THAT(host.trace, ElementsAre("until"));
  flag = false;
  host.StartRoutine(host.Until(&flag));
  Frames(3);
  EXPECT_EQ(host.trace.size(), 1u);
  flag = true;
  Frames(1);
  EXPECT_EQ(host.trace.size(), 2u);
}

TEST_F(RoutineTest, StopRoutineAndDeactivationStopThem) {
  auto h = host.StartRoutine(host.Seconds(1));
  EXPECT_TRUE(h.running());
  host.StopRoutine(h);
  host.StartRoutine(host.Parent());
  host.gameObject().SetActive(false);
  // Switching the object on again does not revive what the deactivation stopped; neither Child nor
  // the Parent waiting on it goes on.
  host.gameObject().SetActive(true);
  // 2 s in all, well past the 1 s wait, so a routine that was still alive would have written
  // "game".
  Frames(20);
  EXPECT_THAT(host.trace, ElementsAre("begin", "parent", "child"));
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, RoutineDeactivatingItsOwnObjectFinishesTheStepOnly) {
  host.StartRoutine(host.DeactivatesSelf());
  // The first step already ran inside StartRoutine and turned the object off. Turning it on again
  // shows that the routine was ended, not paused.
  host.gameObject().SetActive(true);
  Frames(2);
  EXPECT_THAT(host.trace, ElementsAre("a", "b"));
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, DestroyedOwnerNeverResumes) {
  host.StartRoutine(host.Seconds(0.15f));
  Ref<Host> ref = &host;
  // Destruction takes effect at the end of the first frame, at 0.1 s, before the 0.15 s wait is
  // over.
  world.Destroy(host.gameObject());
  Frames(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectCannotStartAndExceptionEndsOnlyThatRoutine) {
  LogCapture log;
  host.StartRoutine(host.Throws());
  host.StartRoutine(host.Seconds(0.15f));
  // Throws fails in the first frame, and Seconds still completes in the second, at 0.2 s.
  Frames(3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "routine failed: boom"));
  EXPECT_THAT(host.trace, ElementsAre("begin", "game"));
  host.gameObject().SetActive(false);
  auto h = host.StartRoutine(host.Frames());
  // Starting on an inactive object yields a handle that is not running.
  EXPECT_FALSE(h.running());
}

}  // namespace
}  // namespace klonkaro

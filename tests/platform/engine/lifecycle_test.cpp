/*
 * Pins down the order in which the world calls component hooks, and how its clock cuts time into
 * fixed steps. The hook tests build objects with Recorder components, drive them with Tick or
 * activation changes and compare the journal. Taking the journal also empties it, so an
 * expectation covers only what happened since the take before it. Many tests therefore take it
 * once and ignore the result, just to drop the setup's hooks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/recorder.h"

namespace klonkaro {
namespace {

using test::Recorder;
using test::TakeJournal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One fixed step long at normal time scale, so the expected lists hold a single FixedUpdate per
// tick.
constexpr double kFrame = 1.0 / 60.0;

class LifecycleTest : public ::testing::Test {
 protected:
  // The journal is static and outlives a test, so whatever an earlier test left is dropped first.
  void SetUp() override { TakeJournal(); }
  World world;
};

TEST_F(LifecycleTest, CreationRunsAwakeEnableThenStartBeforeFirstUpdate) {
  auto& go = world.CreateObject("A");
  go.AddComponent<Recorder>();
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable"));
  world.Tick(kFrame);
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
  world.Tick(kFrame);
  EXPECT_THAT(TakeJournal(), ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeUntilActivated) {
  auto& parent = world.CreateObject("P");
  parent.SetActive(false);
  auto& child = world.CreateObject("C", &parent.transform());
  child.AddComponent<Recorder>();
  world.Tick(kFrame);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  parent.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("C.Awake", "C.OnEnable"));
  parent.SetActive(false);
  parent.SetActive(true);
  // Awake is missing here: it runs once, at the first activation, while OnEnable and OnDisable
  // repeat.
  EXPECT_THAT(TakeJournal(), ElementsAre("C.OnDisable", "C.OnEnable"));
  EXPECT_TRUE(child.GetComponent<Recorder>()->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNotEnableOrUpdates) {
  auto& go = world.CreateObject("A");
  // Switched off first so that the component can be disabled before the object wakes; otherwise
  // AddComponent would run OnEnable at once.
  go.SetActive(false);
  auto& r = go.AddComponent<Recorder>();
  r.SetEnabled(false);
  go.SetActive(true);
  world.Tick(kFrame);
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake"));
  r.SetEnabled(true);
  world.Tick(kFrame);
  EXPECT_THAT(TakeJournal(),
              ElementsAre("A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  auto& spawner = world.CreateObject("S");
  auto& r = spawner.AddComponent<Recorder>();
  world.Tick(kFrame);
  TakeJournal();
  bool spawned = false;
  r.onUpdate = [&](Recorder& self) {
    // The hook runs in every Update, so without this flag the second tick would create another N.
    if (spawned) return;
    spawned = true;
    self.world().CreateObject("N").AddComponent<Recorder>();
  };
  world.Tick(kFrame);
  // N wakes inside S.Update but gets no LateUpdate in the same frame. Its Start opens the next
  // frame, ahead of the fixed updates.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("S.FixedUpdate", "S.Update", "N.Awake", "N.OnEnable", "S.LateUpdate"));
  world.Tick(kFrame);
  EXPECT_THAT(TakeJournal(), ElementsAre("N.Start", "S.FixedUpdate", "N.FixedUpdate", "S.Update", "N.Update",
                                         "S.LateUpdate", "N.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsReadNone) {
  auto& a = world.CreateObject("A");
  auto& b = world.CreateObject("B");
  a.AddComponent<Recorder>();
  auto& rb = b.AddComponent<Recorder>();
  world.Tick(kFrame);
  TakeJournal();
  Ref<GameObject> refB = &b;
  Ref<Recorder> refRb = &rb;
  // A destroys B during its Update: B still updates this frame, then goes at the end of it.
  a.GetComponent<Recorder>()->onUpdate = [&](Recorder& self) {
    // Once B is gone the reference reads as none, so the test on it keeps a later Update from
    // dereferencing a dead object.
    if (refB) self.world().Destroy(*refB);
  };
  world.Tick(kFrame);
  EXPECT_THAT(TakeJournal(), ElementsAre("A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                         "A.LateUpdate", "B.LateUpdate", "B.OnDisable", "B.OnDestroy"));
  EXPECT_FALSE(refB);
  EXPECT_FALSE(refRb);
  EXPECT_EQ(world.Find("B"), nullptr);
  EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndNeverAwokenGetsNoDestroy) {
  auto& p = world.CreateObject("P");
  p.AddComponent<Recorder>();
  auto& c = world.CreateObject("C", &p.transform());
  c.AddComponent<Recorder>();
  auto& hidden = world.CreateObject("H", &p.transform());
  hidden.SetActive(false);
  // Added under an inactive object, so it never wakes. That is why H has neither OnDisable nor
  // OnDestroy in the list below.
  hidden.AddComponent<Recorder>();
  TakeJournal();
  world.Destroy(c);  // also queued: must not be destroyed twice
  world.Destroy(p);
  world.Tick(kFrame);
  auto j = TakeJournal();
  // Only the last four entries matter, since the tick also logs the normal updates. Every
  // OnDisable comes before the first OnDestroy, parent ahead of child in both.
  EXPECT_THAT(std::vector<std::string>(j.end() - 4, j.end()),
              ElementsAre("P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"));
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectStopsTheActivation) {
  auto& go = world.CreateObject("A");
  // Inactive while both components are added, so that one activation has to deal with them
  // together.
  go.SetActive(false);
  auto& first = go.AddComponent<Recorder>();
  first.tag = "first";
  first.onAwake = [](Recorder& self) { self.gameObject().SetActive(false); };
  go.AddComponent<Recorder>().tag = "second";
  go.SetActive(true);
  // The first Awake turns the object off again, so "first" gets no OnEnable and "second" does not
  // even wake.
  EXPECT_THAT(TakeJournal(), ElementsAre("first.Awake"));
  EXPECT_FALSE(go.activeInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
  auto& off = world.CreateObject("Off");
  off.SetActive(false);
  auto& go = world.CreateObject("A");
  go.AddComponent<Recorder>();
  TakeJournal();
  go.transform().SetParent(&off.transform());
  EXPECT_THAT(TakeJournal(), ElementsAre("A.OnDisable"));
  go.transform().SetParent(nullptr);
  EXPECT_THAT(TakeJournal(), ElementsAre("A.OnEnable"));
}

class SceneTest : public LifecycleTest {};

TEST_F(SceneTest, ReloadDestroysAllButSurvivorsAndRebuilds) {
  int loads = 0;
  world.SetSceneLoader([&](World& w, const std::string& name) {
    ++loads;
    w.CreateObject("Fresh" + name).AddComponent<Recorder>();
  });
  world.LoadSceneNow("X");
  auto& keeper = world.CreateObject("Keeper");
  keeper.AddComponent<Recorder>();
  world.DontDestroyOnLoad(keeper);
  world.Tick(kFrame);
  TakeJournal();
  // Only queues the load; the tick below carries it out, after which the loader has run twice.
  world.LoadScene("X");
  EXPECT_TRUE(world.sceneLoadPending());
  world.Tick(kFrame);
  auto j = TakeJournal();
  // The old object is fully gone before the loader builds the new one, and Keeper has no part in
  // the teardown.
  EXPECT_THAT(std::vector<std::string>(j.end() - 4, j.end()),
              ElementsAre("FreshX.OnDisable", "FreshX.OnDestroy", "FreshX.Awake", "FreshX.OnEnable"));
  EXPECT_EQ(loads, 2);
  EXPECT_NE(world.Find("Keeper"), nullptr);
  // Keeper and the new FreshX.
  EXPECT_EQ(world.roots().size(), 2u);
}

TEST(TimeTest, FixedStepsFollowGameTimeAndPauseAtScaleZero) {
  World world;
  int steps = 0;
  struct Counter : Component {
    int* steps;
    void FixedUpdate() override { ++*steps; }
  };
  // The pointer is set after AddComponent returns but before the first tick, which is the earliest
  // that FixedUpdate can read it.
  world.CreateObject("C").AddComponent<Counter>().steps = &steps;
  // 0.5 s is cut to 1/3 s of game time: 20 steps are due, 8 run and the backlog is dropped.
  world.Tick(0.5);
  EXPECT_EQ(steps, 8);
  // Dropping the backlog moves the fixed clock up to game time, so the 12 steps left out are not
  // made up later.
  EXPECT_NEAR(world.time().fixedTime, world.time().time, 1e-9);
  steps = 0;
  world.time().timeScale = 0.5f;
  for (int i = 0; i < 4; ++i) world.Tick(1.0 / 60.0);
  // Four ticks of 1/60 s at half speed give 2/60 s of game time, which is two steps.
  EXPECT_EQ(steps, 2);
  world.time().timeScale = 0;
  world.Tick(1.0);
  EXPECT_EQ(steps, 2);
  // The cut seen with the 0.5 s tick does not touch the unscaled delta, which keeps the full
  // second.
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 1.0f);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.0f);
}

}  // namespace
}  // namespace klonkaro

/*
 * Tests what a hand does when it touches something, with the sparks, slow motion and guard that go
 * with it. Touch hands a made-up contact straight to the hand's collision handler, so the result
 * can be read at once without running a frame; one test drives a hand into a body through physics
 * instead. HandsTest places the hand and registers the spark generator, and FxGenTest reuses that
 * set-up to follow the dashes frame by frame.
 */
#include <gtest/gtest.h>

#include <array>

#include "fighter_fixture.h"
#include "fighters/fx_gen.h"
#include "fighters/hit_fx.h"
#include "fighters/line_mover.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/store/prefs.h"

namespace klonkaro {
namespace {

class HandsTest : public FighterTest {
 protected:
  HandsTest() {
    GameObject& fx = world.CreateObject("Fx");
    gen = &fx.AddComponent<FxGen>();
    GameObject& dash = world.CreateObject("Dash", &fx.transform());
    auto& line = dash.AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    dash.AddComponent<LineMover>().lineRenderer = &line;
    // The sample stays inactive, so Dashes() does not find it and returns just the copies made for
    // a burst.
    dash.SetActive(false);
    gen->fxSample = &dash;
    gen->lineSample = &line;
    FxGen::Instance.Set(*gen);
    // The attacker's right hand sits between its anchor and the enemy.
    hand = attacker.hands[1];
    // Takes an enemy from 3 health to 1, so a punch shows without knocking it out.
    hand->power = 2;
    // Hand and anchor sit half a unit to either side of the line to the enemy at the origin. Their
    // z offsets cancel, so the push is expected straight along x.
    hand->transform().SetPosition({-1, 0, 0.5f});
    hand->parentContainer->SetPosition({-1, 0, -0.5f});
    hand->rigidbody()->SetVelocity({4, 0, 0});
  }

  void Touch(ActorHand& h, Collider& other, Vector3 point = {-0.5f, 0, 0}) {
    std::array<ContactPoint, 1> contact{ContactPoint{point, {-1, 0, 0}, -0.01f}};
    h.OnCollisionEnter(Collision(*h.GetComponent<Collider>(), other, contact));
  }
  static Collider& ColliderOf(ActorBody& b) { return *b.GetComponent<Collider>(); }
  // Callers take the front as the first dash made and the back as the last, so they count on the
  // search returning dashes in order of creation.
  std::vector<LineMover*> Dashes() const {
    std::vector<LineMover*> out;
    for (LineMover* m : world.FindObjectsOfType<LineMover>()) out.push_back(m);
    return out;
  }
  // Time scale and dashes are shared by the whole world, so the effects of an earlier hit must
  // have ended before the touch being checked.
  void ExpectNothingHappened(const Fighter& target, int health) {
    EXPECT_EQ(target.body->health, health);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Dashes().empty());
    EXPECT_EQ(hand->hitDuration(), 0);
    EXPECT_EQ(target.rb->velocity(), Vector3::zero());
  }

  // Both fighters are made before the constructor body runs, which takes the right hand from
  // attacker.
  Fighter attacker = MakeFighter("Player", {-2, 0, 0}, 5, 0);
  Fighter enemy = MakeFighter("Enemy", {0, 0, 0}, 3, 1);
  FxGen* gen = nullptr;
  ActorHand* hand = nullptr;
};

TEST_F(HandsTest, PunchOnAnEnemyDamagesSlowsTimeSparksAndPushes) {
  GameObject& marker = world.CreateObject("Marker", &hand->transform());
  marker.SetActive(false);
  hand->hit = &marker;
  Touch(*hand, ColliderOf(*enemy.body), {-0.5f, 0, 0.1f});
  EXPECT_EQ(enemy.body->health, 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  auto dashes = Dashes();
  ASSERT_EQ(dashes.size(), 8u);
  EXPECT_EQ(dashes[0]->transform().position(), (Vector3{-0.5f, 0, 0.1f}));
  EXPECT_EQ(dashes[0]->lineRenderer->startColor, (Color{1, 0, 0, 1})) << "the hand's colour";
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_NEAR(enemy.rb->velocity().x, 4 * 1.1f, 1e-4f) << "away from the hand and its anchor";
  EXPECT_NEAR(enemy.rb->velocity().z, 0, 1e-5f);

  Frames(16);  // the slow motion ends after a quarter second of real time
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  // The 16 frames at a fifth of normal speed add only about 0.05 s of game time, so these 50 bring
  // it to about 0.89 s, with the marker still up. In real time 1.1 s have passed, which shows that
  // the marker runs on game time.
  Frames(50);
  EXPECT_TRUE(marker.activeSelf());
  Frames(10);  // 0.9 s of game time after the punch
  EXPECT_FALSE(marker.activeSelf());
}

TEST_F(HandsTest, OwnBodyTeammateAndOtherHandsAreIgnored) {
  Fighter mate = MakeFighter("Mate", {0, 0, 3}, 3, 0);
  Touch(*hand, ColliderOf(*attacker.body));
  ExpectNothingHappened(attacker, 5);
  Touch(*hand, ColliderOf(*mate.body));
  ExpectNothingHappened(mate, 3);
  Touch(*hand, *enemy.hands[0]->GetComponent<Collider>());
  ExpectNothingHappened(enemy, 3);
}

TEST_F(HandsTest, KnockedOutTargetOrAttackerTakesNoPunch) {
  enemy.body->Damage(3);
  Frames(60);  // the knocked-out body has faded
  Touch(*hand, ColliderOf(*enemy.body));
  ExpectNothingHappened(enemy, 0);

  Fighter other = MakeFighter("Other", {0, 0, -3}, 3, 1);
  attacker.body->Damage(5);
  // A second lets the effects of the knock-out end, so the check that follows sees the touch
  // alone.
  Frames(60);
  Touch(*hand, ColliderOf(*other.body));
  ExpectNothingHappened(other, 3);
}

// A body that cannot be pushed gets a time scale of 0.9 instead of 0.2, but loses the same 2
// points of health.
TEST_F(HandsTest, PinnedEnemySlowsTimeLessButTakesTheDamage) {
  enemy.rb->SetConstraints(RigidbodyConstraints::FreezeAll);
  Touch(*hand, ColliderOf(*enemy.body));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f);
  EXPECT_EQ(enemy.body->health, 1);
}

// A collider that belongs to no fighter gets the smaller burst, 4 dashes against the 8 of an
// enemy.
TEST_F(HandsTest, WallGetsSparksOnly) {
  GameObject& wall = world.CreateObject("Wall");
  auto& box = wall.AddComponent<BoxCollider>();
  Touch(*hand, box, {1, 0, 1});
  EXPECT_EQ(Dashes().size(), 4u);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(attacker.body->health, 5);
}

TEST_F(HandsTest, HandMovingIntoABodyLandsAPunchThroughPhysics) {
  hand->transform().SetPosition({-1.2f, 0, 0});
  // An enabled follower would steer the hand toward its pose and spoil the straight run at the
  // enemy.
  hand->GetComponent<Follower>()->SetEnabled(false);
  hand->rigidbody()->SetVelocity({6, 0, 0});
  // The gap is 1.2 - 0.5 - 0.2 = 0.5 units, about 0.08 s at speed 6. The loop stops at the first
  // loss of health, so a second touch cannot take more, and gives up after 30 steps.
  for (int i = 0; i < 30 && enemy.body->health == 3; ++i) world.Tick(world.time().fixedDeltaTime);
  EXPECT_EQ(enemy.body->health, 1);
  EXPECT_GT(enemy.rb->velocity().x, 0);
}

TEST_F(HandsTest, TrailTakesTheHandsColourWhenItStarts) {
  Fighter f = MakeFighter("Blue", {0, 0, 6});
  GameObject& trail = world.CreateObject("Trail", &f.hands[0]->transform());
  auto& particles = trail.AddComponent<ParticleSystem>();
  auto& fx = trail.AddComponent<HitFX>();
  fx.trailedParticles = &particles;
  f.hands[0]->hitVfx = &fx;
  // The links are set before this first frame, in which the trail takes the red that the fixture
  // gave the hand.
  Frames(1);
  EXPECT_EQ(particles.startColor, (Color{1, 0, 0, 1}));
}

TEST_F(HandsTest, GuardIsRaisedWhileStandingStillWithAutoBlock) {
  HandsController& hc = *attacker.handsController;
  Follower& f = *attacker.followers[0];
  Transform* swing = f.poses[0].get();
  Transform* guard = f.poses[1].get();
  Frames(1);
  EXPECT_EQ(hc.currentState, HandsController::State::Swing) << "without blocking the hands always swing";
  hc.useAutoBlock = true;
  Frames(1);
  EXPECT_EQ(hc.currentState, HandsController::State::Block);
  EXPECT_EQ(f.targetPos.get(), guard);
  EXPECT_FALSE(f.useClampDistance);
  attacker.controller->inputHV = {1, 0};  // as the controller's step leaves it while moving
  // Update is called directly, so it reads the input just set, with no controller step in between.
  hc.Update();
  EXPECT_EQ(hc.currentState, HandsController::State::Swing);
  EXPECT_EQ(f.targetPos.get(), swing);
  EXPECT_TRUE(f.useClampDistance);
}

class FxGenTest : public HandsTest {};

TEST_F(FxGenTest, SceneryBurstSpreadsFourDashesThatRunOutAndVanish) {
  gen->ShowHit({0, 0, 0}, Color{1, 0, 0, 1});
  auto dashes = Dashes();
  ASSERT_EQ(dashes.size(), 4u);
  // Angles run from +x toward +z, a quarter turn apart: the first dash points along (0.71, 0,
  // 0.71).
  const float angles[] = {45, 135, 225, 315};
  for (size_t i = 0; i < 4; ++i) {
    Vector3 up = dashes[i]->transform().up();
    float a = angles[i] * 3.14159265f / 180;
    EXPECT_NEAR(up.x, std::cos(a), 1e-4f);
    EXPECT_NEAR(up.z, std::sin(a), 1e-4f);
    EXPECT_NEAR(dashes[i]->transform().forward().y, 1, 1e-4f);
    EXPECT_EQ(dashes[i]->maxDistance, 0.5f);
  }
  Frames(1);  // starts (and runs once more in the same frame) from the start offset
  Ref<LineRenderer> line = dashes[0]->lineRenderer;
  EXPECT_NEAR(line->GetPosition(0).x, 0, 1e-5f);
  // The first frame moves the dash twice, so after 14 frames it has made 15 moves of 2/60, which
  // is 0.5. The near end trails 0.1 behind, at 0.4.
  Frames(13);  // a quarter second at 2 units per second
  EXPECT_NEAR(line->GetPosition(0).x, 0.4f, 1e-4f);
  EXPECT_NEAR(line->GetPosition(1).x, 0.5f, 1e-4f);
  Frames(2);
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->GetPosition(1).x, 0.5f, 1e-5f) << "held at the outer limit";
  // 18 frames make 19 runs, about 0.317 s; two frames earlier it was 17 runs, about 0.283 s, and
  // the dash was still there.
  Frames(2);  // past 0.3 s of running
  EXPECT_TRUE(Dashes().empty());
}

// The second burst must not recolour the first, so the copies may not share one colour. The last
// dash also shows the start offset of 0.1 that a fighter's burst uses.
TEST_F(FxGenTest, EachBurstKeepsItsOwnColour) {
  gen->ShowActorHit({0, 0, 0}, Color{1, 0, 0, 1});
  gen->ShowActorHit({1, 0, 0}, Color{0, 0, 1, 1});
  auto dashes = Dashes();
  ASSERT_EQ(dashes.size(), 16u);
  EXPECT_EQ(dashes.front()->lineRenderer->startColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(dashes.back()->lineRenderer->startColor, (Color{0, 0, 1, 1}));
  EXPECT_EQ(dashes.back()->startOffset, 0.1f);
}

TEST_F(FxGenTest, PausedDashesStandStillUntilGameTimeMoves) {
  gen->ShowActorHit({0, 0, 0}, Color::white());
  Time::SetTimeScale(0);
  Frames(120);
  auto dashes = Dashes();
  ASSERT_EQ(dashes.size(), 8u);
  // Still at the start offset: 120 frames without game time have neither moved the dash nor used
  // up its life.
  EXPECT_NEAR(dashes[0]->endX(), 0.1f, 1e-6f);
  Time::SetTimeScale(1);
  Frames(61);
  EXPECT_TRUE(Dashes().empty());
}

TEST_F(HandsTest, WithReducedMotionAPunchStillLandsButTimeRunsOn) {
  Prefs::UseMemory();
  TimeManager::SetReducedMotion(true);
  Touch(*hand, ColliderOf(*enemy.body));
  EXPECT_EQ(enemy.body->health, 1);
  EXPECT_EQ(Time::timeScale(), 1);
  // The setting is static, so it has to be off again before the test ends or it would reach later
  // tests.
  TimeManager::SetReducedMotion(false);
  hand->transform().SetPosition({-1, 0, 0.5f});
  // A second of frames lets the first punch run its course, so the slow motion seen next belongs
  // to the second one.
  Frames(60);
  Touch(*hand, ColliderOf(*enemy.body));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
}

}  // namespace
}  // namespace klonkaro

/*
 * Checks which touches between colliders are reported, to which objects, and how often. The tests
 * follow one pattern: build objects with the fixture, attach logs to the listeners, step the
 * world, then compare what the logs hold. A log records only from the moment it is attached, so it
 * has to be there before the step whose contact is expected. One group changes the world from
 * inside a callback, while another report of the same step may still be waiting. The rest cover
 * layers, ignored pairs and objects that leave the world and return.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/log.h"

namespace klonkaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ContactsTest : public PhysicsTest {
 protected:
  static Rigidbody& BodyOf(GameObject& go) { return *go.GetComponent<Rigidbody>(); }
  static ContactLog& LogOf(GameObject& go) {
    auto* log = go.GetComponent<ContactLog>();
    // Adds a log on first use and returns the same one afterwards, so a test can call this again
    // to read the results. A log created here starts empty, whatever its object touched before.
    return log ? *log : go.AddComponent<ContactLog>();
  }
  // Two weightless balls flying at each other along x.
  std::pair<GameObject*, GameObject*> Approaching(const char* left, const char* right) {
    // The centres are 2 apart and the radii add up to 1, so a gap of 1 closes at 6 units per
    // second. The balls meet after about 10 steps of 1/60 s, well inside the 30 steps the callback
    // tests run.
    GameObject& a = Ball(left, {-1, 0, 0}, 0.5f);
    GameObject& b = Ball(right, {1, 0, 0}, 0.5f);
    for (GameObject* go : {&a, &b}) BodyOf(*go).SetUseGravity(false);
    BodyOf(a).SetVelocity({3, 0, 0});
    BodyOf(b).SetVelocity({-3, 0, 0});
    return {&a, &b};
  }
};

TEST_F(ContactsTest, BeginFiresOncePerTouchWithAPointOnTheSurface) {
  GameObject& floor = Floor();
  GameObject& ball = Ball("Ball", {0, 1, 0}, 0.5f);
  ContactLog& ballLog = LogOf(ball);
  ContactLog& floorLog = LogOf(floor);
  // A drop of 0.5 takes about 0.32 s, or 20 steps. The remaining steps are rest on the floor, and
  // the count of one below shows that lasting contact is not reported again.
  Step(120);  // falls, lands and rests
  ASSERT_EQ(ballLog.collisions.size(), 1u);
  const auto& hit = ballLog.collisions[0];
  EXPECT_EQ(hit.other, "Floor");
  EXPECT_EQ(hit.otherBody, "") << "the floor has no rigid body";
  ASSERT_FALSE(hit.points.empty());
  EXPECT_NEAR(hit.points[0].point.y, 0.0f, 0.02f);
  EXPECT_NEAR(hit.points[0].point.x, 0.0f, 0.01f);
  EXPECT_NEAR(hit.points[0].normal.y, 1.0f, 1e-4f) << "from the floor toward the ball";
  ASSERT_EQ(floorLog.collisions.size(), 1u);
  EXPECT_EQ(floorLog.collisions[0].other, "Ball");
  // The ball carries its own rigid body, so both names are the same here, while the ball's entry
  // for the bodiless floor has an empty otherBody.
  EXPECT_EQ(floorLog.collisions[0].otherBody, "Ball");
  // Each receiver gets the normal pointing from the other collider toward itself, so the two sides
  // of one touch see opposite signs.
  EXPECT_NEAR(floorLog.collisions[0].points[0].normal.y, -1.0f, 1e-4f);

  // Lifted off and dropped again: a second touch.
  ball.transform().SetPosition({0, 2, 0});
  // The fall of 1.5 takes about 33 steps. The jump has to end the first touch, or the landing
  // would count as the same one and the log would stay at one entry.
  Step(120);
  EXPECT_EQ(ballLog.collisions.size(), 2u);
  EXPECT_EQ(physics.touchingPairCount(), 1u);
}

TEST_F(ContactsTest, TriggerReportsEntryOnceAndDoesNotPush) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {1, 1, 1});
  // As a trigger the box takes part in detection but not in collision response, so the same
  // meeting lands in the triggers lists and leaves the collisions lists empty.
  zone.GetComponent<BoxCollider>()->SetTrigger(true);
  GameObject& ball = Ball("Ball", {-3, 0, 0}, 0.25f);
  Rigidbody& body = BodyOf(ball);
  body.SetUseGravity(false);
  // Drag would slow the ball even without a push, and the exact comparison of the velocity below
  // would then fail.
  body.SetDrag(0);
  body.SetVelocity({3, 0, 0});
  ContactLog& zoneLog = LogOf(zone);
  ContactLog& ballLog = LogOf(ball);
  // In 1.5 s the ball covers 4.5 units, from -3 to 1.5. The zone ends at 0.5, so the ball, of
  // radius 0.25, has left it entirely.
  Step(90);  // through the zone and out
  EXPECT_THAT(zoneLog.triggers, ElementsAre("Ball"));
  EXPECT_THAT(ballLog.triggers, ElementsAre("Zone"));
  EXPECT_THAT(ballLog.collisions, IsEmpty());
  EXPECT_EQ(body.velocity(), Vector3(3, 0, 0));
  EXPECT_GT(ball.transform().position().x, 0.5f);
}

TEST_F(ContactsTest, TriggerOnABodyMovesWithIt) {
  GameObject& carrier = Ball("Carrier", {0, 0, 0}, 0.2f);
  BodyOf(carrier).SetUseGravity(false);
  GameObject& sensor = world.CreateObject("Sensor", &carrier.transform());
  // The sensor object has no body of its own, so its collider joins the nearest body above it, the
  // carrier. It also encloses the carrier's ball, yet colliders of one body do not report each
  // other: only the post appears in the log.
  auto& reach = sensor.AddComponent<SphereCollider>();
  reach.SetRadius(1.0f);
  reach.SetTrigger(true);
  EXPECT_EQ(reach.attachedRigidbody(), &BodyOf(carrier));
  Box("Post", {5, 0, 0}, {0.2f, 0.2f, 0.2f});
  ContactLog& log = LogOf(carrier);
  BodyOf(carrier).SetVelocity({4, 0, 0});
  // The post's near face is at 4.9, so the sensor of radius 1 reaches it once the carrier is at
  // 3.9, after about 59 of the 60 steps. The carrier's own ball ends near 4.2 and never gets
  // there. A slower speed or fewer steps would miss the entry.
  Step(60);
  EXPECT_THAT(log.triggers, ElementsAre("Post")) << "delivered to the body's object too";
  EXPECT_THAT(LogOf(sensor).triggers, IsEmpty()) << "its log was added after the entry";
}

TEST_F(ContactsTest, HandAndBodyOnSeparateObjectsNameEachOther) {
  // Fighter A's hand strikes fighter B's body; each fighter's hand and body are siblings.
  GameObject& fighterA = world.CreateObject("FighterA");
  GameObject& fighterB = world.CreateObject("FighterB");
  GameObject& bodyA = Ball("BodyA", {-3, 0, 0}, 0.5f, true, &fighterA.transform());
  GameObject& hand = Ball("HandA", {-2.3f, 0, 0}, 0.2f, true, &fighterA.transform());
  GameObject& bodyB = Ball("BodyB", {0, 0, 0}, 0.5f, true, &fighterB.transform());
  for (GameObject* go : {&bodyA, &hand, &bodyB}) BodyOf(*go).SetUseGravity(false);
  // The centres are 0.7 apart, exactly the sum of the radii 0.5 and 0.2, so hand and body touch
  // from the start. Sharing a parent does not exempt them, as each has its own rigid body; the
  // pair must be ignored before the first step.
  physics.IgnoreCollision(*hand.GetComponent<Collider>(), *bodyA.GetComponent<Collider>());
  ContactLog& handLog = LogOf(hand);
  ContactLog& bodyBLog = LogOf(bodyB);
  ContactLog& bodyALog = LogOf(bodyA);
  ContactLog& rootLog = LogOf(fighterB);
  BodyOf(hand).SetVelocity({5, 0, 0});
  // The hand has to travel from -2.3 to -0.7, where the surfaces meet. That is 1.6 units at 5 per
  // second, or about 19 steps.
  Step(30);
  ASSERT_EQ(handLog.collisions.size(), 1u);
  EXPECT_EQ(handLog.collisions[0].other, "BodyB");
  EXPECT_EQ(handLog.collisions[0].otherBody, "BodyB");
  // The left surface of BodyB lies at 0 - 0.5, which is where the point must be. The normal is
  // negative for the hand because it points back from BodyB toward it.
  EXPECT_NEAR(handLog.collisions[0].points[0].point.x, -0.5f, 0.03f);
  EXPECT_NEAR(handLog.collisions[0].points[0].normal.x, -1.0f, 0.01f);
  ASSERT_EQ(bodyBLog.collisions.size(), 1u);
  EXPECT_EQ(bodyBLog.collisions[0].other, "HandA");
  EXPECT_EQ(bodyBLog.collisions[0].otherBody, "HandA");
  EXPECT_NEAR(bodyBLog.collisions[0].points[0].normal.x, 1.0f, 0.01f);
  EXPECT_THAT(bodyALog.collisions, IsEmpty()) << "the hand started inside its own body: ignored";
  EXPECT_EQ(BodyOf(bodyA).velocity(), Vector3::zero());
  EXPECT_THAT(rootLog.collisions, IsEmpty()) << "a plain parent hears nothing";
  EXPECT_GT(BodyOf(bodyB).velocity().x, 0.0f);
}

TEST_F(ContactsTest, ChildCollidersOfABodyReportToThemAndToTheBodyOnce) {
  GameObject& hand = world.CreateObject("Hand");
  hand.transform().SetPosition({-2, 0, 0});
  auto& body = hand.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  GameObject& knuckle = world.CreateObject("Knuckle", &hand.transform());
  knuckle.transform().SetLocalPosition({0.5f, 0, 0});
  // Hand already has its body, so this collider and the palm's become parts of that one body
  // instead of separate scenery.
  knuckle.AddComponent<SphereCollider>().SetRadius(0.2f);
  GameObject& palm = world.CreateObject("Palm", &hand.transform());
  palm.AddComponent<SphereCollider>().SetRadius(0.2f);
  Box("Wall", {0, 0, 0}, {0.2f, 4, 4});
  EXPECT_EQ(physics.bulletObjectCount(), 2) << "one compound body and the wall";
  ContactLog& handLog = LogOf(hand);
  ContactLog& knuckleLog = LogOf(knuckle);
  ContactLog& palmLog = LogOf(palm);
  body.SetVelocity({2, 0, 0});
  // The knuckle's front starts at -1.3 and the wall's face is at -0.1, so 1.2 units at 2 per
  // second take 36 steps. The palm sits 0.5 further back and is held away from the wall once the
  // knuckle hits.
  Step(60);
  ASSERT_EQ(knuckleLog.collisions.size(), 1u);
  EXPECT_EQ(knuckleLog.collisions[0].self, "Knuckle");
  EXPECT_EQ(knuckleLog.collisions[0].other, "Wall");
  ASSERT_EQ(handLog.collisions.size(), 1u);
  // The body's object gets the same report as the child, and self still names the child collider
  // that was hit. That is how a listener on the body can tell its parts apart.
  EXPECT_EQ(handLog.collisions[0].self, "Knuckle");
  EXPECT_NEAR(handLog.collisions[0].points[0].point.x, -0.1f, 0.03f);
  EXPECT_THAT(palmLog.collisions, IsEmpty());
}

TEST_F(ContactsTest, DeactivatingTheOtherInsideTheCallbackIsSafe) {
  auto [a, b] = Approaching("A", "B");
  GameObject* other = b;
  // The test depends on A being told before B: the two reports come from one step, and B is
  // switched off between them.
  LogOf(*a).onCollision = [other](const Collision&) { other->SetActive(false); };
  ContactLog& bLog = LogOf(*b);
  Step(30);
  EXPECT_EQ(LogOf(*a).collisions.size(), 1u);
  EXPECT_THAT(bLog.collisions, IsEmpty()) << "switched off before its turn";
  // An inactive object takes its body out of the physics world at once, so only A's is left.
  EXPECT_EQ(physics.bodyCount(), 1);
  // Bringing B back and stepping on makes the world run again after the interrupted delivery; no
  // result is compared afterwards.
  other->SetActive(true);
  Step(30);
}

TEST_F(ContactsTest, DestroyingEitherSideInsideTheCallbackIsSafe) {
  for (bool destroySelf : {false, true}) {
    auto [a, b] = Approaching("A", "B");
    GameObject* victim = destroySelf ? a : b;
    // Destroy only queues the victim, so B still receives its report in this step. Switching an
    // object off, by contrast, silences it immediately.
    LogOf(*a).onCollision = [this, victim](const Collision&) { world.Destroy(*victim); };
    int bReports = 0;  // b's log may be gone by the time we look
    LogOf(*b).onCollision = [&bReports](const Collision&) { ++bReports; };
    Step(30);
    EXPECT_EQ(bReports, 1) << "destruction waits for the end of the frame";
    EXPECT_EQ(physics.bodyCount(), 1) << "destroyed at the end of that frame";
    // Removes the survivor before the next pass, which builds a fresh A and B in the same world.
    // Left in place, it would add to bodyCount and could stand in the way of the new pair.
    world.Destroy(destroySelf ? *b : *a);
    world.FlushDestroyed();
  }
}

TEST_F(ContactsTest, OtherDeletedOutrightInsideTheCallbackIsSkipped) {
  auto [a, b] = Approaching("A", "B");
  GameObject* other = b;
  LogOf(*a).onCollision = [this, other](const Collision&) {
    world.Destroy(*other);
    // From here on b and other point to a deleted object. Nothing after the step may use them,
    // which is why the checks below look only at A and the body count.
    world.FlushDestroyed();  // gone at once, its pending report with it
  };
  Step(30);
  EXPECT_EQ(LogOf(*a).collisions.size(), 1u);
  EXPECT_EQ(physics.bodyCount(), 1);
}

TEST_F(ContactsTest, ACallbackSwitchingOffEveryoneStopsTheOtherReports) {
  Floor();
  std::vector<GameObject*> balls;
  // At height 0.45 with radius 0.5 each ball is 0.05 deep in the floor, so all four begin touching
  // in the same step. They stand 2 apart and do not touch one another.
  for (int i = 0; i < 4; ++i) balls.push_back(&Ball("Ball" + std::to_string(i), {i * 2.0f, 0.45f, 0}, 0.5f));
  int reports = 0;
  for (GameObject* go : balls)
    LogOf(*go).onCollision = [&](const Collision&) {
      ++reports;
      // The list includes the receiver itself. The three reports still waiting belong to objects
      // that are now inactive, so the count has to stop at one.
      for (GameObject* other : balls) other->SetActive(false);
    };
  Step();
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(physics.bodyCount(), 0);
}

TEST_F(ContactsTest, LayerMatrixFiltersPairs) {
  // The box is 1 high and centred at -0.5, so its top is at 0, and a ball of radius 0.5 rests at
  // 0.5.
  GameObject& floor = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  floor.GetComponent<Collider>()->SetLayer(PhysicsLayers::Scenery);
  GameObject& ghost = Ball("Ghost", {0, 1, 0}, 0.5f);
  ghost.GetComponent<Collider>()->SetLayer(PhysicsLayers::Hands);
  GameObject& solid = Ball("Solid", {3, 1, 0}, 0.5f);
  // The layer table is shared by everything in the process, not held by this world. The fixture's
  // destructor resets it, so the change does not reach the next test.
  PhysicsLayers::SetCollides(PhysicsLayers::Hands, PhysicsLayers::Scenery, false);
  // Asked with the layers swapped: one call sets the rule for both orders.
  EXPECT_FALSE(PhysicsLayers::Collides(PhysicsLayers::Scenery, PhysicsLayers::Hands));
  // One second of free fall is about 4.9 units, which takes the ghost to nearly -4, while the
  // solid ball on the default layer lands on the same floor.
  Step(60);
  EXPECT_LT(ghost.transform().position().y, -1.0f) << "fell through the floor";
  EXPECT_THAT(LogOf(ghost).collisions, IsEmpty());
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);

  // Switched back while the ghost falls toward a box below: it lands there.
  Box("Catcher", {0, -30, 0}, {4, 1, 4}).GetComponent<Collider>()->SetLayer(PhysicsLayers::Scenery);
  PhysicsLayers::SetCollides(PhysicsLayers::Hands, PhysicsLayers::Scenery, true);
  // The catcher's top is at -29.5, so the ghost comes to rest at -29. It needs about 1.5 s for the
  // remaining 25 units, and four seconds leave time to settle.
  Step(240);
  EXPECT_NEAR(ghost.transform().position().y, -29.0f, 0.1f);
  EXPECT_THAT(LogOf(ghost).collisions.back().other, "Catcher");
}

TEST_F(ContactsTest, LayerOutOfRangeIsRefused) {
  GameObject& ball = Ball("Ball", {}, 0.5f);
  LogCapture log;
  // 32 is above the accepted range and -1 below it. Each refused call logs one line and changes
  // nothing, so the collider keeps its default layer.
  ball.GetComponent<Collider>()->SetLayer(32);
  PhysicsLayers::SetCollides(-1, 0, false);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(ball.GetComponent<Collider>()->layer(), PhysicsLayers::Default);
}

TEST_F(ContactsTest, KinematicAgainstStaticNeverReports) {
  GameObject& wall = Box("Wall", {0, 0, 0}, {0.2f, 4, 4});
  GameObject& mover = Ball("Mover", {-2, 0, 0}, 0.5f);
  BodyOf(mover).SetKinematic(true);
  // Forty moves of 0.1 carry the ball from -2 to 2, straight through the wall. Nothing stops it,
  // because a kinematic body goes where its transform is put.
  for (int i = 0; i < 40; ++i) {
    mover.transform().Translate({0.1f, 0, 0});
    Step();
  }
  EXPECT_THAT(LogOf(mover).collisions, IsEmpty());
  EXPECT_THAT(LogOf(wall).collisions, IsEmpty());
  EXPECT_NEAR(mover.transform().position().x, 2.0f, 1e-4f);
}

TEST_F(ContactsTest, ReenteringTheWorldTouchesAnew) {
  Floor();
  // Placed 0.01 into the floor, so the touch begins in the very first step.
  GameObject& ball = Ball("Ball", {0, 0.49f, 0}, 0.5f);
  ContactLog& log = LogOf(ball);
  Step();
  ASSERT_EQ(log.collisions.size(), 1u);
  // No step runs between off and on. Leaving the world must therefore drop the touching pair by
  // itself, or the next step would take it for a touch that never ended.
  ball.SetActive(false);
  ball.SetActive(true);
  Step();
  EXPECT_EQ(log.collisions.size(), 2u);
}

TEST_F(ContactsTest, UnignoringLetsThePairTouchAgain) {
  auto [a, b] = Approaching("A", "B");
  const Collider& ca = *a->GetComponent<Collider>();
  const Collider& cb = *b->GetComponent<Collider>();
  physics.IgnoreCollision(ca, cb);
  // The ignored pair has no order: it is set as (ca, cb) and found as (cb, ca).
  EXPECT_TRUE(physics.IsIgnored(cb, ca));
  Step(60);
  EXPECT_THAT(LogOf(*a).collisions, IsEmpty());
  EXPECT_GT(a->transform().position().x, b->transform().position().x) << "passed through";
  // The balls are now about 4 apart, each on the other's starting side, so lifting the rule cannot
  // cause a touch at once. With the speeds reversed they close the gap of 3 in about 30 steps.
  physics.IgnoreCollision(ca, cb, false);
  BodyOf(*a).SetVelocity({-3, 0, 0});
  BodyOf(*b).SetVelocity({3, 0, 0});
  Step(60);
  // The log was attached by the emptiness check after the first pass, so that check has to stay
  // ahead of the second pass for this touch to be recorded.
  EXPECT_EQ(LogOf(*a).collisions.size(), 1u);
}

// Enough pairs to outgrow the quick-reject table several times, then removals: every answer
// must match the pairs actually ignored.
TEST_F(ContactsTest, ManyIgnoredPairsAnswerExactly) {
  constexpr int kCount = 40;
  std::vector<Collider*> colliders;
  for (int i = 0; i < kCount; ++i)
    colliders.push_back(
        Ball("C" + std::to_string(i), {i * 3.0f, 5, 0}, 0.5f, false).GetComponent<Collider>());
  // The rule for pairs still ignored at the end. For example, (1, 2) has sum 3 and product 2, so
  // it stays ignored; (1, 5) has sum 6 and product 5, and 5 % 4 is 1, so it is ignored first and
  // let go later.
  auto expected = [](int i, int j) { return (i + j) % 3 == 0 && (i * j) % 4 != 1; };
  for (int i = 0; i < kCount; ++i)
    for (int j = i + 1; j < kCount; ++j)
      if ((i + j) % 3 == 0) physics.IgnoreCollision(*colliders[i], *colliders[j]);
  // Of the 260 pairs ignored above, 30 are let go here. The colliders are passed in the opposite
  // order, which must find the same entry.
  for (int i = 0; i < kCount; ++i)
    for (int j = i + 1; j < kCount; ++j)
      if ((i + j) % 3 == 0 && (i * j) % 4 == 1) physics.IgnoreCollision(*colliders[j], *colliders[i], false);
  // Destroying a collider has to remove its pairs without disturbing the others. The step carries
  // out the queued destruction, after which colliders[0] dangles, so the checks start at 1.
  world.Destroy(colliders[0]->gameObject());
  Step();
  // Goes through both orders of each pair and also i == j, since a collider must never count as
  // ignoring itself.
  for (int i = 1; i < kCount; ++i)
    for (int j = 1; j < kCount; ++j)
      ASSERT_EQ(physics.IsIgnored(*colliders[i], *colliders[j]),
                i != j && expected(std::min(i, j), std::max(i, j)))
          << i << " " << j;
}

// More colliders than the filter has hint bits, overlapping from the start: the first step's
// begins are exactly the pairs not ignored, pairs ignored and let go again included.
TEST_F(ContactsTest, APileBeginsTouchingExactlyItsUnignoredPairs) {
  constexpr int kCount = 24;
  std::vector<GameObject*> balls;
  for (int i = 0; i < kCount; ++i) {
    // The offsets reach at most 0.23 in x and 0.08 in y, far less than the 1.0 at which two such
    // balls part, so each ball overlaps all the others.
    GameObject& ball = Ball("B" + std::to_string(i), {0.01f * i, 0.02f * (i % 5), 0}, 0.5f);
    BodyOf(ball).SetUseGravity(false);
    LogOf(ball);
    balls.push_back(&ball);
  }
  auto collider = [&](int i) -> const Collider& { return *balls[i]->GetComponent<Collider>(); };
  auto ignored = [](int i, int j) { return (i + j) % 3 == 0 && (i * j) % 4 != 1; };
  for (int i = 0; i < kCount; ++i)
    for (int j = i + 1; j < kCount; ++j)
      if ((i + j) % 3 == 0) physics.IgnoreCollision(collider(i), collider(j));
  for (int i = 0; i < kCount; ++i)
    for (int j = i + 1; j < kCount; ++j)
      if ((i + j) % 3 == 0 && (i * j) % 4 == 1) physics.IgnoreCollision(collider(i), collider(j), false);
  // Of the 276 pairs, 92 are ignored and 10 of those let go again, which leaves 194 that must
  // begin. One step is enough, and it comes before the balls can push one another apart.
  Step();
  for (int i = 0; i < kCount; ++i) {
    std::vector<std::string> expected, touched;
    // B0, for instance, ignores the seven others whose number divides by 3 and expects 16 names.
    // B1 expects 17, because its pairs with B5 and B17 were let go.
    for (int j = 0; j < kCount; ++j)
      if (j != i && !ignored(std::min(i, j), std::max(i, j))) expected.push_back("B" + std::to_string(j));
    for (const ContactLog::Entry& e : LogOf(*balls[i]).collisions) touched.push_back(e.other);
    // The order of reports within a step is not part of the test, so both lists are sorted. A pair
    // reported twice would still show up as an extra name.
    std::sort(expected.begin(), expected.end());
    std::sort(touched.begin(), touched.end());
    EXPECT_EQ(touched, expected) << "B" << i;
  }
}

}  // namespace
}  // namespace klonkaro

/*
 * Checks how a fighter's body takes damage, healing and punches, and what follows a knock-out.
 * Damage acts at once on health, events and the health text, while hiding that text and fading a
 * beaten fighter come from delayed calls, so many tests step frames to just before or after those
 * moments. The frames are 1/60 s long. Punch tests place a hand by its position and speed and read
 * the velocity the target ends up with.
 */
#include <gtest/gtest.h>

#include <vector>

#include "feedback/vibro_manager.h"
#include "fighter_fixture.h"
#include "fighters/hittable.h"
#include "fighters/player_assigner.h"
#include "platform/render/camera.h"
#include "platform/services/haptics/device_haptics.h"
#include "platform/store/prefs.h"
#include "presentation/color_painter.h"
#include "presentation/layer_painter.h"

namespace klonkaro {
namespace {

class ActorBodyTest : public FighterTest {
 protected:
  // Starts with 3 health on team 1, so in these tests Damage(3) is exactly a knock-out.
  Fighter f = MakeFighter("Enemy", {0, 0, 0}, 3, 1);
  bool TextShown() const { return f.healthText->gameObject().activeSelf(); }
};

TEST_F(ActorBodyTest, StartsWithHitAndHealthTextHiddenAndKnowsItsHands) {
  EXPECT_FALSE(TextShown());
  EXPECT_FALSE(f.hit->activeSelf());
  EXPECT_TRUE(f.body->OwnsHand(*f.hands[0]));
  EXPECT_TRUE(f.body->OwnsHand(*f.hands[1]));
  Fighter other = MakeFighter("Other", {5, 0, 0});
  EXPECT_FALSE(f.body->OwnsHand(*other.hands[0]));
}

TEST_F(ActorBodyTest, KnockOutHappensOnceAndReportsTheRequestedDamage) {
  std::vector<int> damages;
  int knockOuts = 0;
  auto onDamage = ActorBody::OnDamage.Subscribe([&](ActorBody& b, int d) {
    EXPECT_EQ(&b, f.body);
    damages.push_back(d);
  });
  auto onKo = f.body->NoHealth.Subscribe([&](ActorBody&) { ++knockOuts; });

  // Damage returns whether the hit landed. Health stops at 0, but the event still reports the 5
  // asked for, not the 3 that were left.
  EXPECT_TRUE(f.body->Damage(5));
  EXPECT_EQ(f.body->health, 0);
  EXPECT_EQ(damages, std::vector<int>{5});
  EXPECT_EQ(knockOuts, 1);
  EXPECT_TRUE(f.hit->activeSelf());
  EXPECT_FALSE(TextShown());

  // A body at 0 takes no more hits, so listeners do not hear of the knock-out twice.
  EXPECT_FALSE(f.body->Damage(1));
  EXPECT_EQ(f.body->health, 0);
  EXPECT_EQ(damages.size(), 1u);
  EXPECT_EQ(knockOuts, 1);
}

TEST_F(ActorBodyTest, HealthTextShowsTheNumberOrIBelowTwo) {
  struct Case {
    int start, damage;
    const char* text;
  };
  for (Case c : {Case{5, 3, "2"}, Case{5, 4, "I"}, Case{12, 1, "11"}}) {
    // Health is set afresh for each case, so one case's damage does not carry into the next. 5 - 4
    // leaves 1, which is shown as I.
    f.body->health = c.start;
    f.body->Damage(c.damage);
    EXPECT_TRUE(TextShown());
    EXPECT_EQ(f.healthText->text, c.text) << c.start << " - " << c.damage;
  }
}

TEST_F(ActorBodyTest, TextHidesOnlyAfterTheLastOfTwoHits) {
  f.body->health = 10;
  f.body->Damage(1);
  Frames(30);  // 0.5 s
  f.body->Damage(1);
  // The first call was made at health 9 and now finds 8, so it leaves the text to the later call.
  // Without that check the second hit's text would vanish early.
  Frames(26);  // 0.93 s after the first: its delayed call sees another health
  EXPECT_TRUE(TextShown());
  EXPECT_EQ(f.healthText->text, "8");
  Frames(30);  // 0.93 s after the second
  EXPECT_FALSE(TextShown());
}

TEST_F(ActorBodyTest, KnockedOutFighterFadesTowardTheBackgroundAfterADelay) {
  GameObject& cam = world.CreateObject("Camera");
  cam.AddComponent<Camera>().backgroundColor = Color::black();
  auto* sprite = f.body->GetComponent<SpriteRenderer>();
  sprite->sortingOrder = 5;
  f.body->Damage(3);
  // 50 frames are 0.83 s, short of the delay; the 10 after them bring it to 1 s, when the fade has
  // been applied.
  Frames(50);
  EXPECT_EQ(sprite->color, Color::white());
  Frames(10);
  // White moved a fifth of the way to black gives 0.8. Alpha stays at 1, so the fighter gets
  // darker, not transparent.
  EXPECT_NEAR(sprite->color.r, 0.8f, 1e-5f);
  EXPECT_NEAR(sprite->color.a, 1.0f, 1e-5f);
  EXPECT_EQ(sprite->sortingOrder, -5);
  EXPECT_TRUE(f.hit->activeSelf()) << "the knocked-out look stays";
}

TEST_F(ActorBodyTest, AKnockedOutFighterLosesItsOutlineWithTheFade) {
  GameObject& outline = world.CreateObject("Outline", &f.body->transform());
  auto& ring = outline.AddComponent<SpriteRenderer>();
  outline.AddComponent<ColorPainter>().layer = ColorLayer::Outline;
  // The root gets one painter for the skin and one for the outline. The fade must switch off the
  // ring and leave the body's own sprite on.
  auto& skin = f.root->AddComponent<LayerPainter>();
  skin.layer = ColorLayer::MainSkin;
  f.root->AddComponent<LayerPainter>().layer = ColorLayer::Outline;
  f.body->Damage(3);
  Frames(50);
  EXPECT_TRUE(ring.enabled());
  Frames(10);
  EXPECT_FALSE(ring.enabled());
  EXPECT_TRUE(f.body->GetComponent<SpriteRenderer>()->enabled());
}

TEST_F(ActorBodyTest, DelayedCallsOfADestroyedBodyAreDropped) {
  Fighter other = MakeFighter("Other", {5, 0, 0}, 4);
  f.body->Damage(3);
  other.body->Damage(1);
  // Comes before either delayed call is due, so both have to cope with the body being gone.
  world.Destroy(*f.root);
  Frames(70);  // both delayed calls come after the first body was destroyed
  // The other fighter's call still runs and hides its text; its colour stays white because it was
  // only hurt.
  EXPECT_FALSE(other.healthText->gameObject().activeSelf());
  EXPECT_EQ(other.body->GetComponent<SpriteRenderer>()->color, Color::white());
}

TEST_F(ActorBodyTest, AddHealthShowsTheTextAndRaisesNothing) {
  int events = 0;
  auto sub = ActorBody::OnDamage.Subscribe([&](ActorBody&, int) { ++events; });
  f.body->AddHealth(4);
  EXPECT_EQ(f.body->health, 7);
  EXPECT_EQ(f.healthText->text, "7");
  EXPECT_EQ(events, 0);
  Frames(56);
  EXPECT_FALSE(TextShown());
}

TEST_F(ActorBodyTest, EveryHitThatLandsTapsTheHaptics) {
  struct CountingHaptics final : DeviceHaptics {
    void Initialise() override {}
    bool HasVibrator() const override { return true; }
    void Pop() override { ++pops; }
    int pops = 0;
  } haptics;
  // The fake lives on this test's stack, so the previous device must be put back before the test
  // returns.
  DeviceHaptics* previous = DeviceHaptics::SetCurrent(&haptics);
  Prefs::UseMemory();
  world.CreateObject("Vibro").AddComponent<VibroManager>();
  f.body->Damage(1);
  // Health is 2 after the first hit, so this one knocks the fighter out and still taps.
  f.body->Damage(5);  // the knock-out
  f.body->Damage(1);  // already out: nothing happens
  EXPECT_EQ(haptics.pops, 2);
  DeviceHaptics::SetCurrent(previous);
}

// Adds an attacker with 5 health on team 0, whose first hand is placed beside the target for the
// punches.
class HitByHandTest : public ActorBodyTest {
 protected:
  Fighter attacker = MakeFighter("Player", {-3, 0, 0}, 5, 0);
  void SetUp() override {
    // The hand and its anchor straddle the line to the target body at the origin.
    ActorHand& hand = *attacker.hands[0];
    // The two points mirror each other across the x axis, so their sideways parts cancel and the
    // push goes along +x with no z part.
    hand.transform().SetPosition({-1, 0, 0.5f});
    hand.parentContainer->SetPosition({-1, 0, -0.5f});
  }
};

TEST_F(HitByHandTest, ImpulseFollowsDirectionHandSpeedAndPower) {
  struct Case {
    int power;
    float punchForce, handSpeed, expectedSpeed;
  };
  // The speed is the punch force times the hand's speed, raised by power: at power 3 the factor is
  // 1.2, so 1 * 2 * 1.2 = 2.4. A hand at rest pushes nothing, whatever the power.
  for (Case c : {Case{1, 1, 2, 2}, Case{3, 1, 2, 2.4f}, Case{1, 2, 3, 6}, Case{2, 1, 0, 0}}) {
    // Stops the target first, or the pushes of earlier cases would add up.
    f.rb->SetVelocity({});
    ActorHand& hand = *attacker.hands[0];
    hand.punchForce = c.punchForce;
    hand.rigidbody()->SetVelocity({0, 0, c.handSpeed});
    f.body->HitByHand(hand, c.power);
    Vector3 v = f.rb->velocity();
    EXPECT_NEAR(v.x, c.expectedSpeed, 1e-4f) << "power " << c.power << " speed " << c.handSpeed;
    EXPECT_NEAR(v.z, 0, 1e-5f);
  }
}

TEST_F(HitByHandTest, DamageBackHurtsTheAttackerEvenOnAKnockOut) {
  f.body->ChangeDamageBack(2);
  // Knocks the target out before the punch arrives. The attacker still pays for it: 5 - 2 = 3.
  f.body->Damage(3);
  f.body->HitByHand(*attacker.hands[0], 1);
  EXPECT_EQ(f.body->health, 0);
  EXPECT_EQ(attacker.body->health, 3);
}

TEST(TeamsTest, EqualNumbersAreAllies) {
  World world;
  GameObject& go = world.CreateObject("H");
  auto& a = go.AddComponent<Hittable>();
  auto& b = go.AddComponent<Hittable>();
  a.team = 2;
  b.team = 2;
  EXPECT_TRUE(a.SameTeam(b));
  EXPECT_TRUE(a.SameTeam(2));
  EXPECT_FALSE(a.SameTeam(3));
}

TEST_F(FighterTest, TargetablePlayerIsTheBodyBelowIt) {
  Fighter player = MakeFighter("Player", {0, 0, 0});
  player.root->AddComponent<PlayerAssigner>();
  player.root->AddComponent<TargetablePlayer>();
  // The components sit on the root, but the target they publish is the body beneath it.
  EXPECT_EQ(TargetablePlayer::Current.get(), player.body);
}

}  // namespace
}  // namespace klonkaro

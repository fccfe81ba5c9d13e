// FindObjectsOfType and FindObjectOfType over the world's type index: what a walk over every
// object in creation order would find, in that order, as objects and components come and go.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/engine/world.h"

namespace klonkaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct FoundPart : Component {};
struct FoundArm final : FoundPart {};
KLONKARO_REGISTER_COMPONENT(FoundArm);
struct FoundLeg final : FoundPart {};
KLONKARO_REGISTER_COMPONENT(FoundLeg);
struct FoundLamp final : Component {};
KLONKARO_REGISTER_COMPONENT(FoundLamp);

TEST(FindObjectsTest, FindsWhatAWalkOverTheObjectsWouldInItsOrder) {
  World world;
  // Asked before any exists: the answer must follow once one does.
  EXPECT_THAT(world.FindObjectsOfType<FoundLeg>(), IsEmpty());

  GameObject& a = world.CreateObject("A");
  FoundArm& a1 = a.AddComponent<FoundArm>();
  GameObject& b = world.CreateObject("B");
  b.AddComponent<FoundLamp>();
  FoundLeg& b1 = b.AddComponent<FoundLeg>();
  GameObject& hidden = world.CreateObject("Hidden");
  FoundArm& h1 = hidden.AddComponent<FoundArm>();
  hidden.SetActive(false);
  GameObject& d = world.CreateObject("D");
  GameObject& e = world.CreateObject("E", &d.transform());
  FoundLeg& e1 = e.AddComponent<FoundLeg>();
  FoundArm& a2 = a.AddComponent<FoundArm>();  // added last, found with its object
  world.CreateTemplateObject("Template").AddComponent<FoundArm>();

  EXPECT_THAT(world.FindObjectsOfType<FoundPart>(), ElementsAre(&a1, &a2, &b1, &e1));
  EXPECT_THAT(world.FindObjectsOfType<FoundPart>(true), ElementsAre(&a1, &a2, &b1, &h1, &e1));
  EXPECT_THAT(world.FindObjectsOfType<FoundLeg>(), ElementsAre(&b1, &e1));
  EXPECT_EQ(world.FindObjectOfType<FoundPart>(), &a1);
  EXPECT_EQ(world.FindObjectOfType<FoundArm>(), &a1);
  EXPECT_EQ(world.FindObjectsOfType<Transform>().size(), 4u);

  world.Destroy(a1);
  world.Destroy(b);
  world.FlushDestroyed();
  EXPECT_THAT(world.FindObjectsOfType<FoundPart>(), ElementsAre(&a2, &e1));
  EXPECT_EQ(world.FindObjectOfType<FoundPart>(true), &a2);

  world.Destroy(d);  // the last FoundLeg goes; a new one must still be found
  world.FlushDestroyed();
  EXPECT_THAT(world.FindObjectsOfType<FoundLeg>(), IsEmpty());
  GameObject& copy = world.Instantiate(hidden);
  copy.SetActive(true);
  FoundLeg& c1 = copy.AddComponent<FoundLeg>();
  FoundArm* c0 = copy.GetComponent<FoundArm>();
  EXPECT_THAT(world.FindObjectsOfType<FoundPart>(), ElementsAre(&a2, c0, &c1));
  EXPECT_EQ(world.FindObjectOfType<FoundLeg>(), &c1);
}

// A cache of which FoundArm sit under which object holds exactly while the version reads the same.
TEST(FindObjectsTest, HierarchyVersionChangesWhenAClassComesGoesOrMovesAndOnlyThen) {
  World world;
  GameObject& fighter = world.CreateObject("Fighter");
  GameObject& other = world.CreateObject("Other");
  GameObject& hand = world.CreateObject("Hand", &fighter.transform());
  std::uint64_t seen = world.HierarchyVersion<FoundArm>();
  auto changed = [&] {
    const std::uint64_t now = world.HierarchyVersion<FoundArm>();
    const bool differs = now != seen;
    seen = now;
    return differs;
  };

  FoundArm& arm = hand.AddComponent<FoundArm>();
  EXPECT_TRUE(changed()) << "one comes";
  hand.AddComponent<FoundLamp>();
  world.CreateObject("Lamp", &fighter.transform()).AddComponent<FoundLamp>();
  hand.SetActive(false);
  hand.SetActive(true);
  EXPECT_FALSE(changed()) << "another class, a new object, activation";
  hand.transform().SetParent(&other.transform());
  EXPECT_TRUE(changed()) << "its object moves to another parent";
  world.Instantiate(hand);
  EXPECT_TRUE(changed()) << "a copy brings another";
  world.Destroy(arm);
  EXPECT_FALSE(changed()) << "not gone until the end of the frame";
  world.FlushDestroyed();
  EXPECT_TRUE(changed()) << "gone";
  EXPECT_EQ(world.FindObjectsOfType<FoundArm>().size(), 1u);
}

}  // namespace
}  // namespace klonkaro

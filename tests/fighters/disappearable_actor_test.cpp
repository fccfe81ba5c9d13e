/*
 * Checks what becomes of a knocked-out fighter: it keeps its size for a while, shrinks to nothing,
 * and its root is destroyed while a replacement object stays behind. The fixture puts a line and a
 * puddle under the root and runs one frame; the test then follows the stages over 61 frames of
 * 1/60 s.
 */
#include "fighters/disappearable_actor.h"

#include <gtest/gtest.h>

#include "fighter_fixture.h"
#include "platform/render/line_renderer.h"

namespace klonkaro {
namespace {

class DisappearableActorTest : public FighterTest {
 protected:
  DisappearableActorTest() {
    GameObject& arena = world.CreateObject("Arena");
    f.root->transform().SetParent(&arena.transform());
    line = &world.CreateObject("Leg", &f.root->transform()).AddComponent<LineRenderer>();
    GameObject& puddle = world.CreateObject("Puddle", &f.root->transform());
    // Starts at a scale other than one, so the last check proves that the scale was reset.
    puddle.transform().SetLocalScale({3, 3, 3});
    vanish = &f.root->AddComponent<DisappearableActor>();
    vanish->spawnOnDeath = &puddle;
    Frames(1);
  }
  Fighter f = MakeFighter("Enemy", {0, 0, 0}, 1, 1);
  LineRenderer* line;
  DisappearableActor* vanish;
};

TEST_F(DisappearableActorTest, KnockedOutFighterShrinksAwayAndLeavesItsReplacement) {
  GameObject* puddle = vanish->spawnOnDeath.get();
  EXPECT_FALSE(puddle->activeSelf());
  Ref<GameObject> root = f.root;
  // The body leaves the root behind at the origin, so the puddle's final place shows that it
  // follows the body and not the root.
  f.body->transform().SetPosition({2, 0, 3});
  f.body->Damage(1);
  Frames(45);  // 0.75 s
  EXPECT_NEAR(f.body->transform().localScale().x, 1, 1e-4f);
  Frames(6);
  EXPECT_LT(f.body->transform().localScale().x, 1);
  EXPECT_GT(f.body->transform().localScale().x, 0);
  Frames(9);  // 1.0 s
  EXPECT_NEAR(f.body->transform().localScale().x, 0, 1e-4f);
  EXPECT_NEAR(f.hands[0]->transform().localScale().x, 0, 1e-4f);
  EXPECT_NEAR(line->widthMultiplier, 0, 1e-4f);
  ASSERT_TRUE(root);
  Frames(1);  // 1.0167 s
  EXPECT_FALSE(root);
  EXPECT_TRUE(puddle->activeInHierarchy());
  EXPECT_EQ(puddle->transform().parent()->gameObject().name(), "Arena");
  Vector3 p = puddle->transform().position();
  EXPECT_NEAR(p.x, 2, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-4f);
  EXPECT_EQ(puddle->transform().localScale(), Vector3::one());
}

}  // namespace
}  // namespace klonkaro

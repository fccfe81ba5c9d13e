/*
 * Hits a boss built from a JSON template one point at a time, ticking the world after each hit,
 * and watches the trigger flag, the label colour and the rigidbody's constraints. The change must
 * come at the threshold and must not be applied again on later frames.
 */
#include "survival/final_boss.h"

#include <gtest/gtest.h>

#include "fighters/actor_body.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/text/world_label.h"

namespace klonkaro {
namespace {

TEST(FinalBossTest, WornDownToItsThresholdItTurnsRedAndFreeToTurnOnce) {
  World world;
  world.Service<Content>().AddTemplate("templates/Boss", R"({"name": "Boss", "components": [
      { "type": "Rigidbody", "isKinematic": true, "constraints": ["FreezePositionY", "FreezeRotation"] },
      { "type": "ActorBody", "health": 7, "team": 1 }, { "type": "WorldLabel" },
      { "type": "FinalBoss", "colorText": "#", "actorBody": "#", "_rigidbody": "#" } ] })");
  GameObject& boss = world.Instantiate(world.Service<Content>().Template("templates/Boss"));
  auto& rb = *boss.GetComponent<Rigidbody>();
  auto& label = *boss.GetComponent<WorldLabel>();
  auto& body = *boss.GetComponent<ActorBody>();
  // Health goes from 7 to 6 here, which is still above the threshold; the second hit leaves 5 and
  // triggers the change.
  body.Damage(1);
  world.Tick(1.0 / 60);
  EXPECT_FALSE(boss.GetComponent<FinalBoss>()->triggered());
  EXPECT_EQ(label.color, Color::white());
  body.Damage(1);
  world.Tick(1.0 / 60);
  EXPECT_TRUE(boss.GetComponent<FinalBoss>()->triggered());
  EXPECT_EQ(label.color, (Color{1, 0, 0, 1}));
  // The Y rotation alone is released: height stays frozen, and so does tilting about X and Z.
  EXPECT_EQ(rb.constraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                                  RigidbodyConstraints::FreezeRotationZ);
  // Once: a later frame below the threshold changes nothing back.
  label.color = Color::white();
  // Undoes by hand what the trigger set, so a second firing would show in both checks below.
  rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
  body.Damage(1);
  world.Tick(1.0 / 60);
  EXPECT_EQ(label.color, Color::white());
  EXPECT_EQ(rb.constraints(), RigidbodyConstraints::FreezeRotation);
}

}  // namespace
}  // namespace klonkaro

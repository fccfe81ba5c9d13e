#include "fighters/player_autopilot.h"

#include <gtest/gtest.h>

#include "fighter_fixture.h"
#include "input/input_item.h"
#include "platform/app/autopilot.h"
#include "platform/input/input.h"
#include "platform/input/input_service.h"

namespace klonkaro {
namespace {

class PlayerAutopilotTest : public FighterTest {
 protected:
  PlayerAutopilotTest() {
    player.root->AddComponent<TargetablePlayer>();
    player.controller->useOuterInput = false;
  }
  ~PlayerAutopilotTest() override { Autopilot::Install(nullptr); }

  Fighter player = MakeFighter("Player", {0, 0, 0}, 5, 0);
  Fighter near = MakeFighter("Near", {0, 0, 3}, 3, 1);
  Fighter far = MakeFighter("Far", {-6, 0, 0}, 3, 1);
  Fighter mate = MakeFighter("Mate", {0, 0, -2.5f}, 3, 0);  // nearer, but an ally
};

TEST_F(PlayerAutopilotTest, SteersTowardTheNearestLivingOpponentThroughTheKeyboardAxes) {
  PlayerAutopilot::Install();
  ASSERT_TRUE(Autopilot::Switch(true));
  Frames(2);
  EXPECT_NEAR(Input::GetAxis("WSAD_H"), 0, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("WSAD_V"), 1, 1e-5f);
  EXPECT_GT(player.rb->velocity().z, 0) << "the player walks toward it";

  near.body->Damage(3);
  Frames(1);
  EXPECT_NEAR(Input::GetAxis("WSAD_H"), -1, 1e-3f) << "a knocked-out fighter is no target";

  far.body->Damage(3);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("WSAD_H"), 0);
  EXPECT_EQ(Input::GetAxis("WSAD_V"), 0);

  Autopilot::Switch(false);
  world.Service<InputService>().axes().SetOverride("WSAD_H", 0.5f);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("WSAD_H"), 0.5f) << "off, it leaves the axes alone";
}

TEST_F(PlayerAutopilotTest, UsesTheAxesOfThePlayersInputRecord) {
  auto& moving = world.CreateObject("Moving").AddComponent<InputItem>();
  moving.horizontalAxisKey = "P1_H";
  moving.verticalAxisKey = "P1_V";
  PlayerInput record;
  record.moving = &moving;
  player.controller->playerInput = record;
  auto& pilot = world.Service<PlayerAutopilot>();
  pilot.SetOn(true);
  Frames(2);
  EXPECT_NEAR(moving.direction.y, 1, 1e-5f);
  EXPECT_GT(player.rb->velocity().z, 0);
  pilot.SetOn(false);
  Frames(1);
  EXPECT_EQ(Input::GetAxisRaw("P1_V"), 0);
}

}  // namespace
}  // namespace klonkaro

/*
 * Runs input through a whole world: SDL events go into the service, a world tick latches them and
 * updates the axes, and the results are read through the static Input calls that game code uses.
 */
#include "platform/input/input_service.h"

#include <gtest/gtest.h>

#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"

namespace klonkaro {
namespace {

class InputServiceTest : public ::testing::Test {
 protected:
  World world;
  // Needs world to be declared first. The assets folder is set before the service is first
  // requested, so that the axis configuration can be found.
  InputService& input = [this]() -> InputService& {
    world.Service<Content>().SetAssetsFolder(std::string(KLONKARO_TEST_DATA) + "/../../assets");
    return world.Service<InputService>();
  }();
};

TEST_F(InputServiceTest, EventsReachGameCodeAtTheNextFrameAndAxesRunOnRealTime) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_D;
  input.HandleEvent(e);
  EXPECT_FALSE(Input::GetKey(KeyCode::D));
  world.time().timeScale = 0;  // paused game time must not freeze the controls
  world.Tick(0.1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
  EXPECT_EQ(Input::GetAxisRaw("WSAD_H"), 1.0f);
  // 0.1 s at 3 units/s gives 0.3 although the time scale is 0.
  EXPECT_NEAR(Input::GetAxis("WSAD_H"), 0.3f, 1e-5);  // sensitivity 3
  world.Tick(0.1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
  EXPECT_NEAR(Input::GetAxis("WSAD_H"), 0.6f, 1e-5);
}

TEST_F(InputServiceTest, LosingFocusLetsGoOfKeysAndTouches) {
  input.keyboard().SetKey(KeyCode::Space, true);
  input.touches().Down(1, {2, 3});
  world.Tick(0.016);
  ASSERT_EQ(Input::touchCount(), 1);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.HandleEvent(focus);
  world.Tick(0.016);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputServiceNoConfigTest, AWorldWithoutInputConfigurationHasNoAxes) {
  World world;
  // This folder is not the assets folder the fixture uses, and ticking must still work without a
  // configuration.
  world.Service<Content>().SetAssetsFolder(KLONKARO_TEST_DATA);
  world.Tick(0.016);
  EXPECT_FALSE(world.Service<InputService>().axes().Has("WSAD_H"));
}

}  // namespace
}  // namespace klonkaro

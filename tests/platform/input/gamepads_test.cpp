#include "platform/input/gamepads.h"

#include <gtest/gtest.h>

namespace klonkaro {
namespace {

// Virtual pads through SDL's virtual joystick driver; each test detaches what it attached.
class GamepadsTest : public ::testing::Test {
 protected:
  Gamepads pads;
  std::vector<SDL_JoystickID> attached;
  std::vector<SDL_Joystick*> handles;

  struct RumbleLog {
    Uint16 low = 0, high = 0;
    int calls = 0;
  };
  RumbleLog rumble;

  void SetUp() override {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
      GTEST_SKIP() << "no game controller support here (wasm under node)";
  }

  ~GamepadsTest() override {
    for (SDL_Joystick* j : handles) SDL_JoystickClose(j);
    for (SDL_JoystickID id : attached) Detach(id);
  }

  // Attaches a pad and returns its joystick (opened here, so tests can move its controls).
  SDL_Joystick* Attach(bool withRumble = false) {
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "test pad";
    if (withRumble) {
      d.userdata = &rumble;
      d.Rumble = [](void* user, Uint16 low, Uint16 high) {
        auto* r = static_cast<RumbleLog*>(user);
        r->low = low;
        r->high = high;
        ++r->calls;
        return 0;
      };
    }
    int index = SDL_JoystickAttachVirtualEx(&d);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* j = SDL_JoystickOpen(index);
    EXPECT_NE(j, nullptr) << SDL_GetError();
    attached.push_back(SDL_JoystickInstanceID(j));
    handles.push_back(j);
    return j;
  }

  void Detach(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

  void Unplug(SDL_Joystick* j) {
    SDL_JoystickID id = SDL_JoystickInstanceID(j);
    Detach(id);
    SDL_JoystickClose(j);
    std::erase(handles, j);
    std::erase(attached, id);
  }

  // What the app's loop does each frame.
  void Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads.HandleEvent(e);
    pads.BeginFrame();
  }
};

TEST_F(GamepadsTest, PadsTakeTheFirstFreeSlotAndAnUnpluggedSlotReadsRest) {
  SDL_Joystick* first = Attach();
  SDL_Joystick* second = Attach();
  Frame();
  ASSERT_TRUE(pads.connected(0));
  ASSERT_TRUE(pads.connected(1));
  EXPECT_FALSE(pads.connected(2));
  EXPECT_EQ(pads.name(0), "test pad");

  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_RIGHTY, -32768);  // SDL's up
  SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
  Frame();
  EXPECT_TRUE(pads.GetButtonDown(0, GamepadButton::A));
  EXPECT_EQ(pads.GetStick(0, GamepadStick::Left), (Vector2{1, 0}));
  EXPECT_EQ(pads.GetStick(1, GamepadStick::Right), (Vector2{0, 1}));  // y up is positive
  EXPECT_TRUE(pads.GetButton(1, GamepadButton::RightBumper));
  EXPECT_FALSE(pads.GetButton(1, GamepadButton::A));

  Unplug(first);
  Frame();
  EXPECT_FALSE(pads.connected(0));
  EXPECT_TRUE(pads.GetButtonUp(0, GamepadButton::A));  // the held button lets go
  EXPECT_FALSE(pads.GetButton(0, GamepadButton::A));
  EXPECT_EQ(pads.GetStick(0, GamepadStick::Left), (Vector2{0, 0}));
  EXPECT_TRUE(pads.GetButton(1, GamepadButton::RightBumper));  // the other pad keeps its slot

  Attach();
  Frame();
  EXPECT_TRUE(pads.connected(0));  // the freed slot is the first free one
  EXPECT_TRUE(pads.connected(1));
  EXPECT_FALSE(pads.connected(2));
}

TEST_F(GamepadsTest, PadsPresentBeforeStartAreOpenedOnce) {
  Attach();
  Gamepads late;
  SDL_Event e;
  while (SDL_PollEvent(&e)) late.HandleEvent(e);  // the queued "added" event finds it open
  late.BeginFrame();
  EXPECT_TRUE(late.connected(0));
  EXPECT_FALSE(late.connected(1));
}

TEST_F(GamepadsTest, TriggerReadsZeroUntilFirstMovedFromRest) {
  SDL_Joystick* j = Attach();
  // A full-range trigger axis resting at its middle reads half pressed through SDL's mapping, as
  // some pads report before the trigger is first used.
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  for (int i = 0; i < 3; ++i) {
    Frame();
    ASSERT_TRUE(pads.connected(0));
    EXPECT_EQ(pads.GetTrigger(0, GamepadTrigger::Right), 0.0f) << i;
  }
  ASSERT_GT(SDL_GameControllerGetAxis(SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(j)),
                                      SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
            16000);  // SDL reads the stuck value as half pressed

  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Frame();
  EXPECT_FLOAT_EQ(pads.GetTrigger(0, GamepadTrigger::Right), 1.0f);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  Frame();  // moved once: the same value now reads as it is, past the dead zone
  EXPECT_NEAR(pads.GetTrigger(0, GamepadTrigger::Right), (0.5f - 0.1f) / 0.9f, 1e-3);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -30000);
  Frame();
  EXPECT_EQ(pads.GetTrigger(0, GamepadTrigger::Right), 0.0f);  // inside the dead zone
}

TEST_F(GamepadsTest, RumbleReachesPadsThatHaveMotors) {
  Attach();
  Attach(true);
  Frame();
  EXPECT_FALSE(pads.HasRumble(0));
  EXPECT_FALSE(pads.Rumble(0, 1, 1, 100));
  EXPECT_TRUE(pads.HasRumble(1));
  EXPECT_TRUE(pads.Rumble(1, 0.5f, 2.0f, 100));
  EXPECT_EQ(rumble.calls, 1);
  EXPECT_EQ(rumble.low, 0x7FFF);
  EXPECT_EQ(rumble.high, 0xFFFF);  // clamped
  EXPECT_FALSE(pads.HasRumble(5));
  EXPECT_FALSE(pads.Rumble(-1, 1, 1, 100));
}

TEST(GamepadsInjectionTest, HarnessValuesAreLatchedAndClampedAndBadSlotsReadRest) {
  Gamepads pads;
  pads.SetButton(3, GamepadButton::Y, true);
  pads.SetStick(3, GamepadStick::Left, {2, -0.5f});
  pads.SetTrigger(3, GamepadTrigger::Left, 0.55f);
  EXPECT_FALSE(pads.GetButton(3, GamepadButton::Y));  // until the frame latches
  pads.BeginFrame();
  EXPECT_TRUE(pads.GetButtonDown(3, GamepadButton::Y));
  EXPECT_EQ(pads.GetStick(3, GamepadStick::Left), (Vector2{1, -0.5f}));
  EXPECT_NEAR(pads.GetTrigger(3, GamepadTrigger::Left), 0.5f, 1e-5);
  pads.BeginFrame();
  EXPECT_FALSE(pads.GetButtonDown(3, GamepadButton::Y));
  EXPECT_TRUE(pads.GetButton(3, GamepadButton::Y));

  pads.SetButton(8, GamepadButton::A, true);
  pads.SetStick(-1, GamepadStick::Left, {1, 1});
  pads.BeginFrame();
  EXPECT_FALSE(pads.GetButton(8, GamepadButton::A));
  EXPECT_EQ(pads.GetStick(-1, GamepadStick::Left), (Vector2{0, 0}));
  EXPECT_EQ(pads.GetTrigger(99, GamepadTrigger::Left), 0.0f);
}

}  // namespace
}  // namespace klonkaro

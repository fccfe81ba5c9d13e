/*
 * Sets key, stick and trigger states on the devices and checks the axis and button values that a
 * JSON configuration makes of them. The fixture loads one small configuration, and each step
 * latches the devices and then updates the axes, so new input shows only after the next step. Key
 * axes move toward their target over time, while pad axes follow the stick at once. The load tests
 * work without the fixture, on malformed configurations and on the game's own.
 */
#include "platform/input/input_axes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/engine/reflect_context.h"

namespace klonkaro {
namespace {

// Frame counts below turn into seconds through this step: 15 frames are 0.25 s, 30 frames 0.5 s.
constexpr float kDt = 1.0f / 60.0f;

class InputAxesTest : public ::testing::Test {
 protected:
  Keyboard keys;
  Gamepads pads;
  InputAxes axes;

  // Entries that name no pad are not tied to one slot, so tests drive them from slots such as 2, 5
  // or 6.
  void SetUp() override {
    axes.Load(R"({ "axes": [
      { "name": "H", "positive": "D", "negative": "A", "altPositive": "RightArrow", "altNegative": "LeftArrow",
        "sensitivity": 2, "gravity": 4 },
      { "name": "Snappy", "positive": "D", "negative": "A", "sensitivity": 2, "gravity": 4, "snap": true },
      { "name": "Inverted", "positive": "W", "negative": "S", "invert": true },
      { "name": "Stick", "axis": "LeftStickX", "dead": 0.2 },
      { "name": "Pad1Stick", "axis": "LeftStickY", "pad": 1, "dead": 0.2, "sensitivity": 2 },
      { "name": "Trigger", "axis": "RightTrigger", "dead": 0.0 },
      { "name": "Restart", "positive": "R", "altPositive": "PadStart" },
      { "name": "Restart", "positive": "Return", "pad": 3 },
      { "name": "Either", "positive": "W" },
      { "name": "Either", "axis": "RightStickX" }
    ] })",
              "test.json");
  }
  // Both devices must latch before the axes update, because the axes read the latched state;
  // updating first would show them the previous frame's input.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      keys.BeginFrame();
      pads.BeginFrame();
      axes.Update(kDt, keys, pads);
    }
  }
};

TEST_F(InputAxesTest, SmoothedAxisReachesOneAfterOneOverSensitivityAndFallsBackAtGravity) {
  keys.SetKey(KeyCode::D, true);
  Frame(15);  // a quarter second at 2 units/s
  EXPECT_NEAR(axes.GetAxis("H"), 0.5f, 1e-4);
  EXPECT_EQ(axes.GetAxisRaw("H"), 1.0f);
  // 29 frames give 29/30, about 0.967, so the value is still just short of 1.
  Frame(14);
  EXPECT_LT(axes.GetAxis("H"), 1.0f);
  Frame(1);  // half a second in all
  EXPECT_FLOAT_EQ(axes.GetAxis("H"), 1.0f);
  Frame(10);
  EXPECT_FLOAT_EQ(axes.GetAxis("H"), 1.0f);

  keys.SetKey(KeyCode::D, false);
  Frame(6);  // 0.1 s at 4 units/s
  EXPECT_NEAR(axes.GetAxis("H"), 0.6f, 1e-4);
  EXPECT_EQ(axes.GetAxisRaw("H"), 0.0f);
  // Ten more frames could take off 10/60 * 4 = 0.67, more than the 0.6 left, so the fall must stop
  // at exactly zero and not cross it.
  Frame(10);
  EXPECT_EQ(axes.GetAxis("H"), 0.0f);
}

TEST_F(InputAxesTest, RawKeyAxisIsExactAndOppositeKeysCancel) {
  struct Case {
    std::vector<KeyCode> held;
    float raw;
  };
  // D with RightArrow gives 1, not 2: the main and alternative key of one side count once.
  for (const Case& c : {Case{{}, 0}, Case{{KeyCode::D}, 1}, Case{{KeyCode::A}, -1},
                        Case{{KeyCode::LeftArrow}, -1}, Case{{KeyCode::RightArrow}, 1},
                        Case{{KeyCode::D, KeyCode::A}, 0}, Case{{KeyCode::D, KeyCode::RightArrow}, 1}}) {
    for (KeyCode k : c.held) keys.SetKey(k, true);
    Frame();
    EXPECT_EQ(axes.GetAxisRaw("H"), c.raw) << c.held.size();
    keys.ReleaseAll();
    Frame();
  }
}

TEST_F(InputAxesTest, SnapJumpsToZeroOnReversalWhileWithoutItTheValueSweepsBack) {
  keys.SetKey(KeyCode::D, true);
  Frame(30);
  ASSERT_FLOAT_EQ(axes.GetAxis("Snappy"), 1.0f);
  // Both changes fall into one latch, so the target flips from 1 to -1 with no neutral frame
  // between.
  keys.SetKey(KeyCode::D, false);
  keys.SetKey(KeyCode::A, true);
  Frame();
  // Snap drops the 1 to zero first, then moves one step of 2/60 toward -1. Without it the value
  // only steps down from 1 to about 0.967, at the sensitivity and not at the faster gravity.
  EXPECT_NEAR(axes.GetAxis("Snappy"), -2 * kDt, 1e-5);
  EXPECT_NEAR(axes.GetAxis("H"), 1 - 2 * kDt, 1e-5);
}

TEST_F(InputAxesTest, InvertNegatesRawAndSmoothed) {
  keys.SetKey(KeyCode::W, true);
  Frame(60);
  EXPECT_EQ(axes.GetAxisRaw("Inverted"), -1.0f);
  EXPECT_FLOAT_EQ(axes.GetAxis("Inverted"), -1.0f);
}

TEST_F(InputAxesTest, PadAxesApplyTheDeadZoneRescaledAndReadTheirPad) {
  struct Case {
    float stick, raw;
  };
  // The dead zone is cut off and the rest stretched back to the full range: 0.6 becomes (0.6 -
  // 0.2) / (1 - 0.2) = 0.5, while the edge value 0.2 still reads zero. The sign is kept.
  for (Case c : {Case{0.1f, 0}, Case{0.2f, 0}, Case{-0.15f, 0}, Case{0.6f, 0.5f}, Case{-0.6f, -0.5f},
                 Case{1, 1}, Case{-1, -1}}) {
    pads.SetStick(5, GamepadStick::Left, {c.stick, 0});
    Frame();
    EXPECT_NEAR(axes.GetAxisRaw("Stick"), c.raw, 1e-5) << c.stick;
    EXPECT_NEAR(axes.GetAxis("Stick"), c.raw, 1e-5) << c.stick;  // pad axes are not smoothed
  }
  pads.SetStick(0, GamepadStick::Left, {0, 0.9f});
  Frame();
  EXPECT_EQ(axes.GetAxisRaw("Pad1Stick"), 0.0f);  // another pad
  // (0.4 - 0.2) / 0.8 is 0.25, so the raw value is -0.25; the sensitivity of 2 applies only to the
  // GetAxis reading.
  pads.SetStick(1, GamepadStick::Left, {0, -0.4f});
  Frame();
  EXPECT_NEAR(axes.GetAxisRaw("Pad1Stick"), -0.25f, 1e-5);
  EXPECT_NEAR(axes.GetAxis("Pad1Stick"), -0.5f, 1e-5);  // sensitivity scales

  pads.SetTrigger(2, GamepadTrigger::Right, 1);
  Frame();
  EXPECT_FLOAT_EQ(axes.GetAxisRaw("Trigger"), 1.0f);
}

TEST_F(InputAxesTest, ButtonsHaveEdgesFromKeysAndPadButtonsOfTheirPad) {
  keys.SetKey(KeyCode::R, true);
  Frame();
  EXPECT_TRUE(axes.GetButtonDown("Restart"));
  EXPECT_TRUE(axes.GetButton("Restart"));
  Frame();
  EXPECT_FALSE(axes.GetButtonDown("Restart"));
  EXPECT_TRUE(axes.GetButton("Restart"));
  keys.SetKey(KeyCode::R, false);
  Frame();
  EXPECT_TRUE(axes.GetButtonUp("Restart"));
  EXPECT_FALSE(axes.GetButton("Restart"));

  // The first Restart entry binds PadStart and names no pad, so slot 6 reaches it; the second is
  // tied to slot 3 but binds only a key.
  pads.SetButton(6, GamepadButton::Start, true);  // any pad
  Frame();
  EXPECT_TRUE(axes.GetButtonDown("Restart"));
  pads.SetButton(6, GamepadButton::Start, false);
  Frame();
  EXPECT_TRUE(axes.GetButtonUp("Restart"));
}

TEST_F(InputAxesTest, EntriesSharingANameReadTheStrongest) {
  // Strength ignores the sign: -0.5 from the stick beats the idle key's 0, then the key's 1 beats
  // -0.5, and the two are not summed to 0.5.
  pads.SetStick(0, GamepadStick::Right, {-0.5f, 0});
  Frame();
  EXPECT_NEAR(axes.GetAxisRaw("Either"), -0.5f, 1e-3);
  keys.SetKey(KeyCode::W, true);
  Frame();
  EXPECT_FLOAT_EQ(axes.GetAxisRaw("Either"), 1.0f);
}

TEST_F(InputAxesTest, OverridesHoldTheAxisUntilCleared) {
  // The override has to survive an update. Clearing it needs no further frame, and the axis then
  // shows its own value, 0 as no key is held.
  axes.SetOverride("H", 0.25f);
  Frame();
  EXPECT_EQ(axes.GetAxis("H"), 0.25f);
  EXPECT_EQ(axes.GetAxisRaw("H"), 0.25f);
  axes.ClearOverride("H");
  EXPECT_EQ(axes.GetAxis("H"), 0.0f);
}

TEST_F(InputAxesTest, UnknownNamesReadZeroAndAreReportedOnce) {
  // The second query uses another method with the same name, and the log still holds one line.
  LogCapture log;
  EXPECT_EQ(axes.GetAxis("Nope"), 0.0f);
  EXPECT_FALSE(axes.GetButtonDown("Nope"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Input: no axis or button named 'Nope'"));
}

TEST(InputAxesLoadTest, BadEntriesAreRefusedNamingTheEntryAndField) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (Case c : {
           Case{"[1]", "cfg.json: expected { \"axes\": [...] }"},
           Case{"{ \"axes\": [ { \"positive\": \"W\" } ] }", "cfg.json: axes[0], field 'name': missing"},
           Case{"{ \"axes\": [ { \"name\": \"X\", \"positive\": \"Wx\" } ] }",
                "cfg.json: axes[0] 'X', field 'positive': unknown key 'Wx'"},
           Case{"{ \"axes\": [ { \"name\": \"X\", \"negative\": \"PadZ\" } ] }",
                "cfg.json: axes[0] 'X', field 'negative': unknown gamepad button 'PadZ'"},
           Case{"{ \"axes\": [ { \"name\": \"X\", \"axis\": \"Wheel\" } ] }",
                "cfg.json: axes[0] 'X', field 'axis': unknown pad axis 'Wheel'"},
           Case{"{ \"axes\": [ { \"name\": \"X\", \"axis\": \"LeftStickX\", \"positive\": \"W\" } ] }",
                "cfg.json: axes[0] 'X', field 'axis': an entry is either a pad axis or key bindings, not "
                "both"},
           Case{"{ \"axes\": [ { \"name\": \"X\", \"pad\": 8 } ] }",
                "cfg.json: axes[0] 'X', field 'pad': expected \"any\" or a slot 0 to 7"},
           Case{"{ \"axes\": [ { \"name\": \"X\", \"dead\": 1 } ] }",
                "cfg.json: axes[0] 'X', field 'dead': expected"},
           Case{"{ \"axes\": [ { \"name\": \"X\", \"gravity\": \"3\" } ] }",
                "cfg.json: axes[0] 'X', field 'gravity': expected a number"},
           Case{"{ \"axes\": [ ", "cfg.json: not valid JSON"},
       }) {
    InputAxes axes;
    try {
      axes.Load(c.json, "cfg.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& e) {
      // Searching back from position 0 matches only at the very start, so an expected message may
      // stop early, as the one for 'dead' does.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(InputAxesLoadTest, TheGameConfigurationLoadsWithEveryAxisTheGameReads) {
  std::ifstream in(std::string(KLONKARO_TEST_DATA) + "/../../assets/input.json");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  InputAxes axes;
  axes.Load(text.str(), "input.json");
  // A name missing from the configuration would otherwise show up only in play, as an axis stuck
  // at zero and a logged error.
  for (const char* name : {"WSAD_H", "WSAD_V", "Arrows_H", "Arrows_V", "Gamepad_Left_H", "Gamepad_Left_V",
                           "Gamepad_Right_H", "Gamepad_Right_V", "Restart"}) {
    EXPECT_TRUE(axes.Has(name)) << name;
  }
  Keyboard keys;
  Gamepads pads;
  keys.SetKey(KeyCode::R, true);
  keys.SetKey(KeyCode::W, true);
  // Only y is pushed, so the last check also shows that x and y are not mixed up.
  pads.SetStick(4, GamepadStick::Right, {0, 1});
  keys.BeginFrame();
  pads.BeginFrame();
  axes.Update(0.1f, keys, pads);
  EXPECT_TRUE(axes.GetButtonDown("Restart"));
  EXPECT_EQ(axes.GetAxisRaw("WSAD_V"), 1.0f);
  EXPECT_EQ(axes.GetAxisRaw("Gamepad_Right_V"), 1.0f);
  EXPECT_EQ(axes.GetAxisRaw("Gamepad_Right_H"), 0.0f);
}

}  // namespace
}  // namespace klonkaro

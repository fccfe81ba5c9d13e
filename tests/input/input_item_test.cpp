/*
 * Sets axis overrides and gamepad state on a world's input service, ticks the world, and checks
 * what input items and the input manager make of it. Items work out their results during a tick,
 * so each check comes after a frame and sees the input set before that frame. The second fixture
 * extends the first with a manager that holds one player record of five items, to show how the
 * record's gamepad index decides what those items read.
 */
#include "input/input_item.h"

#include <gtest/gtest.h>

#include "input/input_manager.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"

namespace klonkaro {
namespace {

class InputItemTest : public ::testing::Test {
 protected:
  void Frame() { world.Tick(1.0 / 60); }
  void Axis(const char* name, float value) { input.axes().SetOverride(name, value); }
  // An empty key stands for a source the item does not have, so tests pass "" for the axes or the
  // press they leave out.
  InputItem& Item(const char* h, const char* v, const char* press = "") {
    auto& item = world.CreateObject("Item").AddComponent<InputItem>();
    item.horizontalAxisKey = h;
    item.verticalAxisKey = v;
    item.pressKey = press;
    return item;
  }

  // The world must come before input: members are initialised in the order of declaration, and
  // input is fetched from the world.
  World world;
  InputService& input = world.Service<InputService>();
};

// directionInt holds for as long as the axis does, while directionIntDown is non-zero only in the
// frame where the whole-number direction changes to something other than 0.
TEST_F(InputItemTest, DirectionEdgesAreReportedInTheFrameOfTheChange) {
  InputItem& item = Item("H", "V");
  Axis("H", 1);
  Axis("V", 0);
  Frame();
  EXPECT_EQ(item.direction, (Vector2{1, 0}));
  EXPECT_EQ(item.directionInt, (Vector2Int{1, 0}));
  EXPECT_EQ(item.directionIntDown, (Vector2Int{1, 0}));
  Frame();
  EXPECT_EQ(item.directionInt, (Vector2Int{1, 0}));
  EXPECT_EQ(item.directionIntDown, (Vector2Int{0, 0}));

  // The direction goes from 1 to -1 with no frame at 0 between, and each flip still counts as a
  // fresh edge.
  Axis("H", -1);  // straight from right to left
  Frame();
  EXPECT_EQ(item.directionIntDown, (Vector2Int{-1, 0}));
  Axis("H", 1);
  Frame();
  EXPECT_EQ(item.directionIntDown.x, 1);

  Axis("H", 0);  // a return to rest reports 0
  Frame();
  EXPECT_EQ(item.directionInt, (Vector2Int{0, 0}));
  EXPECT_EQ(item.directionIntDown, (Vector2Int{0, 0}));
}

// Only the horizontal key is missing, yet V at 1 changes nothing: the item reads its axes as a
// pair or not at all.
TEST_F(InputItemTest, ItemWithoutAxesKeepsItsLastDirection) {
  InputItem& item = Item("", "V");
  Axis("V", 1);
  Frame();
  EXPECT_EQ(item.direction, (Vector2{0, 0}));
  EXPECT_EQ(item.directionInt, (Vector2Int{0, 0}));
}

TEST_F(InputItemTest, PressIsDownOnlyInItsFirstFrame) {
  InputItem& item = Item("", "", "Fire");
  Axis("Fire", 1);
  Frame();
  EXPECT_TRUE(item.isPress);
  EXPECT_TRUE(item.isPressDown);
  Frame();
  EXPECT_TRUE(item.isPress);
  EXPECT_FALSE(item.isPressDown);
  Axis("Fire", 0);
  Frame();
  EXPECT_FALSE(item.isPress);
  EXPECT_FALSE(item.isPressDown);
}

TEST_F(InputItemTest, GamepadStickAndButtonsUpBeatsDownRightBeatsLeft) {
  InputItem& item = Item("H", "V");
  Axis("H", -1);  // ignored once the item has gamepad sources
  item.sticks.push_back({2, GamepadStick::Left});
  item.directionButtonsUp.push_back({2, GamepadButton::Y});
  item.directionButtonsDown.push_back({2, GamepadButton::A});
  item.directionButtonsRight.push_back({2, GamepadButton::B});
  item.directionButtonsLeft.push_back({2, GamepadButton::X});
  // The stick's values come through unrounded. Had the named axis been read as well, x would be
  // -1.
  input.gamepads().SetStick(2, GamepadStick::Left, {0.5f, -0.25f});
  Frame();
  EXPECT_EQ(item.direction, (Vector2{0.5f, -0.25f}));
  // All four are held at once, so opposite buttons do not cancel to 0: Y beats A for y = 1, B
  // beats X for x = 1, and both replace the stick's 0.5 and -0.25.
  for (auto b : {GamepadButton::A, GamepadButton::B, GamepadButton::X, GamepadButton::Y})
    input.gamepads().SetButton(2, b, true);
  Frame();
  EXPECT_EQ(item.direction, (Vector2{1, 1}));
}

class InputManagerTest : public InputItemTest {
 protected:
  InputManager& Manager(int gamepadIndex) {
    GameObject& go = world.CreateObject("Inputs");
    // Kept inactive until the record is in the list, so that switching the object on starts a
    // manager whose inputs are complete.
    go.SetActive(false);
    auto& manager = go.AddComponent<InputManager>();
    PlayerInput record;
    record.gamepadIndex = gamepadIndex;
    for (auto* slot :
         {&record.moving, &record.movingGamepad, &record.action, &record.secondary, &record.pause}) {
      GameObject& child = world.CreateObject("Item", &go.transform());
      // The items start switched off. A test checks that the action item is on afterwards, so that
      // step is left to the code being tested.
      child.SetActive(false);
      *slot = &child.AddComponent<InputItem>();
      (*slot)->pressKey = "Fire";
    }
    manager.inputs.push_back(record);
    go.SetActive(true);
    return manager;
  }
};

TEST_F(InputManagerTest, PlayerWithAGamepadPressesWithItsBumpersAndTriggers) {
  InputManager& manager = Manager(0);
  EXPECT_EQ(InputManager::current.get(), &manager);
  PlayerInput* player = manager.GetRecord(0);
  ASSERT_NE(player, nullptr);
  // GetRecord finds the player whether or not a pad is connected, while GetInput gives null as
  // long as the player's pad is absent.
  EXPECT_EQ(manager.GetInput(0), nullptr) << "no pad is in slot 0";
  EXPECT_EQ(manager.GetRecord(1), nullptr);
  EXPECT_TRUE(player->action->gameObject().activeSelf());
  InputItem& action = *player->action;
  Axis("Fire", 1);  // the named axis is no longer read
  // A trigger pulled to 0.3 already counts as a press, so the threshold is no higher than that.
  input.gamepads().SetTrigger(0, GamepadTrigger::Right, 0.3f);
  Frame();
  EXPECT_TRUE(action.isPress);
  input.gamepads().SetTrigger(0, GamepadTrigger::Right, 0);
  Frame();
  EXPECT_FALSE(action.isPress);
  input.gamepads().SetButton(0, GamepadButton::RightBumper, true);
  Frame();
  EXPECT_TRUE(action.isPressDown);
  // This item also has "Fire" as its press key, and that axis is still at 1: it reads neither the
  // axis nor the right bumper.
  EXPECT_FALSE(player->secondary->isPress);
  input.gamepads().SetButton(0, GamepadButton::Back, true);
  Frame();
  EXPECT_TRUE(player->pause->isPressDown);
}

TEST_F(InputManagerTest, PlayerWithoutAGamepadReadsItsPressAxis) {
  for (int index : {-1, 8}) {
    InputManager& manager = Manager(index);
    // The lookup goes by the record's gamepad index, not its place in the list: the only record,
    // at place 0, is found under -1 and then under 8.
    PlayerInput* player = manager.GetInput(index);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->action->buttons.empty());
    Axis("Fire", 1);
    Frame();
    EXPECT_TRUE(player->action->isPress);
    // Released for one frame, so that the next round starts with the axis at rest.
    Axis("Fire", 0);
    Frame();
  }
}

}  // namespace
}  // namespace klonkaro

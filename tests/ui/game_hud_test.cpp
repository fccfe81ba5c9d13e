/*
 * Checks which HUD widgets are active for each state of GameHudState, whether it is set directly,
 * by the result screen or by a mode menu. The state belongs to the process and not to a HUD: a
 * running HUD follows a change at once, and a new one applies the last state when it starts. Tests
 * therefore tick the world once after making a HUD, before they read its widgets.
 */
#include "ui/game_hud.h"

#include <gtest/gtest.h>

#include <vector>

#include "campaign/result_screen.h"
#include "platform/engine/world.h"
#include "ui/game_modes_ui.h"

namespace klonkaro {
namespace {

using State = GameHUD::State;

class GameHUDTest : public ::testing::Test {
 protected:
  // The state outlives the fixture, so it goes back to the one a process starts with, which later
  // tests count on.
  void TearDown() override { GameHudState::Set(State::TimeLevel); }

  // A HUD whose widgets all start active.
  GameHUD& MakeHud() {
    auto& go = world.CreateObject("HUD");
    auto& hud = go.AddComponent<GameHUD>();
    auto widget = [&](const char* name) {
      return Ref<GameObject>(&world.CreateObject(name, &go.transform()));
    };
    hud.timer = widget("Timer");
    hud.survival = widget("Survival");
    hud.arena = widget("Arena");
    hud.damage = widget("Damage");
    hud.menuButton = widget("Menu");
    hud.menuButtonEnlarged = widget("MenuEnlarged");
    return hud;
  }
  // timer, survival, arena, damage, menuButton
  static std::vector<bool> Shown(const GameHUD& hud) {
    return {hud.timer->activeSelf(), hud.survival->activeSelf(), hud.arena->activeSelf(),
            hud.damage->activeSelf(), hud.menuButton->activeSelf()};
  }
  World world;
};

TEST_F(GameHUDTest, EachStateShowsExactlyItsWidgets) {
  struct Case {
    State state;
    std::vector<bool> shown;
    bool enlargedAfter;  // menuButtonEnlarged, active before
  };
  const Case cases[] = {
      {State::None, {false, false, false, false, false}, true},
      {State::TimeLevel, {true, false, false, false, true}, false},
      {State::SurvivalWaves, {false, true, false, true, true}, false},
      {State::ArenaScore, {false, false, true, false, true}, false},
      {State::HUB, {false, false, false, false, false}, true},
  };
  GameHUD& hud = MakeHud();
  world.Tick(0.02);
  for (const Case& c : cases) {
    // Everything is switched on before each state, so a widget found hidden was hidden by this
    // state and not left over from the one before.
    for (auto* w :
         {&hud.timer, &hud.survival, &hud.arena, &hud.damage, &hud.menuButton, &hud.menuButtonEnlarged})
      (*w)->SetActive(true);
    GameHudState::Set(c.state);
    EXPECT_EQ(Shown(hud), c.shown) << static_cast<int>(c.state);
    EXPECT_EQ(hud.menuButtonEnlarged->activeSelf(), c.enlargedAfter) << static_cast<int>(c.state);
    EXPECT_EQ(GameHudState::Get(), c.state);
  }
}

TEST_F(GameHUDTest, TheLevelTimeLeavesForTheResultAndForAModeMenu) {
  GameHUD& hud = MakeHud();
  world.Tick(0.02);
  world.CreateObject("Result").AddComponent<ResultScreen>().Show();  // the result has its own time row
  EXPECT_FALSE(hud.timer->activeSelf());
  // TimeLevel hid the enlarged button when the HUD started, so it is the result that brings it
  // back.
  EXPECT_TRUE(hud.menuButtonEnlarged->activeSelf());
  // Brings the timer back, so the second half starts from a visible one.
  GameHudState::Set(State::TimeLevel);
  EXPECT_TRUE(hud.timer->activeSelf());
  world.CreateObject("Menu").AddComponent<GameModesUI>().ShowLevelPack();  // the level menu, over the level
  EXPECT_FALSE(hud.timer->activeSelf());
}

// In the table above, HUB leaves an active enlarged button active; here it leaves a hidden one
// hidden. So that state does not touch the button.
TEST_F(GameHUDTest, WithoutMenuButtonTheEnlargedOneKeepsBeingHidden) {
  GameHUD& hud = MakeHud();
  hud.menuButtonEnlarged->SetActive(false);
  world.Tick(0.02);
  GameHudState::Set(State::HUB);
  EXPECT_FALSE(hud.menuButtonEnlarged->activeSelf());
}

TEST_F(GameHUDTest, StateSetWithNoHudIsAppliedByTheNextHudWhenItStarts) {
  auto& earlier = world.CreateObject("EarlierHUD");  // the HUD of a scene that has gone
  earlier.AddComponent<GameHUD>();
  world.Tick(0.02);
  world.Destroy(earlier);
  world.Tick(0.02);
  // With no current HUD, the Set below has no widgets to change and can only remember the state.
  EXPECT_EQ(GameHUD::current.get(), nullptr);
  GameHudState::Set(State::HUB);
  EXPECT_EQ(GameHudState::Get(), State::HUB);

  GameHUD& hud = MakeHud();
  EXPECT_TRUE(hud.timer->activeSelf());  // applied when started, not at creation
  world.Tick(0.02);
  EXPECT_EQ(Shown(hud), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(GameHUDTest, MissingWidgetsAreSkipped) {
  auto& hud = world.CreateObject("HUD").AddComponent<GameHUD>();
  auto& timer = world.CreateObject("Timer");
  // The timer starts hidden, so finding it active after the tick proves that the state was
  // applied, past five widget references that were never set.
  timer.SetActive(false);
  hud.timer = &timer;
  world.Tick(0.02);
  EXPECT_TRUE(timer.activeSelf());  // TimeLevel, the state a process starts with
  GameHudState::Set(State::ArenaScore);
  EXPECT_FALSE(timer.activeSelf());
}

}  // namespace
}  // namespace klonkaro

#include "ui/hints_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "campaign/level_stage.h"
#include "fighters/actor_body.h"
#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "session/game.h"
#include "shell/game_modes_controller.h"
#include "shell/stage_game_mode.h"

namespace klonkaro {
namespace {

constexpr double kFrame = 0.05;

class HintsUITest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  // Routing as a load would find it: the level index, and maybe a selected stage mode.
  void Route(int levelIndex, bool stageSelected = false) {
    auto& go = world.CreateObject("Modes");
    modes = &go.AddComponent<GameModesController>();
    modes->SetLevelIndex(levelIndex);
    if (stageSelected) {
      modes->survival = &world.CreateObject("Survival").AddComponent<StageGameMode>();
      modes->SetSurvival();
    }
  }
  // A level whose one enemy falls: its stage announces the level's end.
  void EndALevel() {
    auto& level = world.CreateObject("Level");
    level.AddComponent<LevelStage>();
    ActorBody& enemy = world.CreateObject("Enemy", &level.transform()).AddComponent<ActorBody>();
    Frames(1);
    enemy.Damage(enemy.health);
  }
  // Four level hints and a title hint, all shown as content might leave them.
  HintsUI& MakeHints() {
    auto& go = world.CreateObject("Hints");
    go.SetActive(false);
    auto& hints = go.AddComponent<HintsUI>();
    for (int i = 0; i < 4; ++i)
      hints.hints.emplace_back(&world.CreateObject("Hint" + std::to_string(i), &go.transform()));
    hints.titleHint = &world.CreateObject("TitleHint", &go.transform());
    go.SetActive(true);
    return hints;
  }
  std::string Shown(const HintsUI& hints) {
    std::string s;
    for (const auto& h : hints.hints) s += h->activeSelf() ? '1' : '0';
    return s;
  }

  World world;
  LogCapture log;
  GameModesController* modes = nullptr;
};

TEST_F(HintsUITest, TheLevelsHintPopsInAloneAndEveryStartLogs) {
  struct Case {
    int levelIndex;
    bool stageSelected;
    const char* shown;
    const char* logged;  // empty: no line
  };
  const Case cases[] = {
      {2, false, "0010", "hint True && 2"},
      {0, false, "1000", "hint True && 0"},
      {-1, false, "0000", "hint True && -1"},  // the title
      {9, false, "0000", "hint True && 9"},    // a level past the hints
      {1, true, "0000", ""},                   // a stage mode: no hint, no line
  };
  for (const Case& c : cases) {
    Route(c.levelIndex, c.stageSelected);
    HintsUI& hints = MakeHints();
    log.Take();
    Frames(1);
    EXPECT_EQ(Shown(hints), c.shown) << c.levelIndex;
    EXPECT_TRUE(hints.titleHint->activeSelf()) << "the title hint is not a level hint";
    auto lines = log.Take();
    if (*c.logged) {
      ASSERT_EQ(lines.size(), 1u) << c.levelIndex;
      EXPECT_EQ(lines[0].level, LogLevel::Info);
      EXPECT_EQ(lines[0].text, c.logged);
    } else {
      EXPECT_TRUE(lines.empty()) << lines[0].text;
    }
    world.Destroy(hints.gameObject());
    world.Destroy(modes->gameObject());
    Frames(1);
  }
}

TEST_F(HintsUITest, PopInScalesFromZeroWithAnOvershootOnGameTime) {
  Route(1);
  HintsUI& hints = MakeHints();
  Frames(1);
  Transform& t = hints.hints[1]->transform();
  EXPECT_LT(t.localScale().x, 0.5f);  // one frame into the pop-in
  Frames(6);                          // 0.35 s into 0.5: OutBack is past 1
  EXPECT_GT(t.localScale().x, 1.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(t.localScale().y, 1.0f);

  world.time().timeScale = 0;  // game time: a frozen game holds the pop-in
  hints.ShowTitleHint();
  Frames(10);
  EXPECT_TRUE(hints.titleHint->activeSelf());
  EXPECT_EQ(hints.titleHint->transform().localScale().x, 0);
  world.time().timeScale = 1;
  Frames(11);
  EXPECT_FLOAT_EQ(hints.titleHint->transform().localScale().x, 1.0f);
}

TEST_F(HintsUITest, TheLevelsEndHidesTheLevelHintsButNotTheTitleHint) {
  Route(3);
  HintsUI& hints = MakeHints();
  Frames(1);
  ASSERT_EQ(Shown(hints), "0001");
  EndALevel();
  EXPECT_EQ(Shown(hints), "0000");
  EXPECT_TRUE(hints.titleHint->activeSelf());

  // Once destroyed it no longer listens (the event outlives the scene).
  world.Destroy(hints.gameObject());
  Frames(1);
  EndALevel();
}

}  // namespace
}  // namespace klonkaro

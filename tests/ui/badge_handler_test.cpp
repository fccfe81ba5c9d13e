#include "ui/badge_handler.h"

#include <gtest/gtest.h>

#include "economy/coins_free.h"
#include "economy/coins_manager.h"
#include "economy/coins_screen.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "session/game_shell.h"
#include "session/save_manager.h"
#include "ui/game_modes_ui.h"

namespace klonkaro {
namespace {

class ProgressShell final : public GameShell {
 public:
  float levelsProgress = 0;
  void Awake() override { current.Set(*this); }
  float GetProgress01(ContainerType type) const override {
    return type == ContainerType::Levels ? levelsProgress : 0;
  }
  void SetFixed(float) override {}
  void RestartScene() override {}
  void LoadLevel(int) override {}
  void LoadNextLevel() override {}
  void LoadHub() override {}
  void LoadSurvival() override {}
  void LoadBall() override {}
  void LoadArena(bool, int) override {}
  void ShowCurrentModeMenu() override {}
  void BlockAndDelayCall(std::function<void()>) override {}
};

constexpr const char* kScene = R"({"objects": [
  { "name": "Managers", "components": [ { "type": "SaveManager" }, { "type": "TimeManager" }, { "type": "CoinsManager" } ] },
  { "name": "Coins", "active": false, "components": [ { "type": "CoinsScreen" } ] },
  { "name": "Page", "children": [
    { "name": "LevelsMode", "components": [ { "type": "BadgeHandler", "badgeType": "LevelsMode", "badge": "#/Markers/LevelsMode" } ] },
    { "name": "LevelPlay", "components": [ { "type": "BadgeHandler", "badgeType": "LevelPlay", "badge": "#/Markers/LevelPlay" } ] },
    { "name": "CoinsPane", "components": [ { "type": "BadgeHandler", "badgeType": "CoinsPane", "badge": "#/Markers/CoinsPane" } ] },
    { "name": "Undefined", "components": [ { "type": "BadgeHandler", "badge": "#/Markers/Undefined" } ] },
    { "name": "ResultMenu", "components": [ { "type": "BadgeHandler", "badgeType": "ResultMenu", "badge": "#/Markers/ResultMenu" } ] } ] },
  { "name": "Markers", "children": [ { "name": "LevelsMode" }, { "name": "LevelPlay" }, { "name": "CoinsPane" },
    { "name": "Undefined" }, { "name": "ResultMenu" } ] }
]})";

DateTime clockNow;

class BadgeHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::UseMemory();
    clockNow = DateTime::FromUnixSeconds(1'798'020'000);
    CoinsFree::SetClock([] { return clockNow; });
    SaveManager::SaveTime(CoinsFree::NextFreeTime, clockNow.AddHours(1));
    world.Service<Content>().AddTemplate("scenes/Game", kScene);
    world.LoadSceneNow("Game");
    shell = &world.CreateObject("Shell").AddComponent<ProgressShell>();
    shell->levelsProgress = 0.5f;
    CoinsScreen::current.Set(*world.Find("Coins")->GetComponent<CoinsScreen>());
    Seconds(0.1);
  }
  void TearDown() override { CoinsFree::SetClock(nullptr); }
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) {
      clockNow = clockNow.AddSeconds(0.05);
      world.Tick(0.05);
    }
  }
  bool Shown(const std::string& marker) { return world.Find("Markers/" + marker)->activeSelf(); }

  World world;
  ProgressShell* shell = nullptr;
};

TEST_F(BadgeHandlerTest, CampaignMarkersShowUntilItIsCompleteAndTheModeOneNotInsideItsOwnContainer) {
  EXPECT_TRUE(Shown("LevelsMode"));
  EXPECT_TRUE(Shown("LevelPlay"));
  auto& menu = world.CreateObject("Menu").AddComponent<GameModesUI>();
  menu.levelPackContainer = &world.CreateObject("LevelsContainer");
  menu.ShowLevelPack();
  EXPECT_FALSE(Shown("LevelsMode"));
  EXPECT_TRUE(Shown("LevelPlay"));
  shell->levelsProgress = 1;
  menu.ShowTitle();
  EXPECT_FALSE(Shown("LevelsMode"));
  EXPECT_FALSE(Shown("LevelPlay"));
  EXPECT_FALSE(Shown("Undefined"));
  EXPECT_FALSE(Shown("ResultMenu"));
}

TEST_F(BadgeHandlerTest, TheGiftMarkerShowsWithinASecondOfTheGiftAndHidesWhileTheCoinsScreenIsOpen) {
  EXPECT_FALSE(Shown("CoinsPane"));
  SaveManager::SaveTime(CoinsFree::NextFreeTime, clockNow.AddSeconds(0.2));
  Seconds(1.0);
  EXPECT_TRUE(Shown("CoinsPane"));
  world.Find("Coins")->GetComponent<CoinsScreen>()->Open(0);
  EXPECT_FALSE(Shown("CoinsPane"));
  world.Find("Coins")->GetComponent<CoinsScreen>()->Close();
  EXPECT_TRUE(Shown("CoinsPane"));
}

TEST_F(BadgeHandlerTest, APageOpenedManyTimesLeavesEachHandlerSubscribedOnceAndAClosedOneNotAtAll) {
  const size_t before = CoinsManager::OnChanged.handlerCount();
  GameObject& page = *world.Find("Page");
  for (int i = 0; i < 5; ++i) {
    page.SetActive(false);
    page.SetActive(true);
  }
  EXPECT_EQ(CoinsManager::OnChanged.handlerCount(), before);
  page.SetActive(false);
  EXPECT_EQ(CoinsManager::OnChanged.handlerCount(), before - 5);
  shell->levelsProgress = 1;  // recomputed when the page opens again
  page.SetActive(true);
  EXPECT_FALSE(Shown("LevelPlay"));
}

}  // namespace
}  // namespace klonkaro

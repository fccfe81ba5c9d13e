/*
 * Turns a request for a mode into a scene reload and, after the reload, turns the stored choice
 * back into a running stage. A typical load refuses while another is pending, writes the choice
 * through the modes controller, sets the HUD state and reloads; Boot in the new scene then picks
 * the title, a stage mode or a level. An arena match also leaves its players, bet and target score
 * behind before the reload.
 */
#include "shell/game_manager.h"

#include <utility>
#include <vector>

#include "arena/arena_result_ui.h"
#include "arena/arena_rules.h"
#include "arena/arena_spawner.h"
#include "arena/league_manager.h"
#include "arena/score_manager.h"
#include "campaign/result_screen.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "presentation/cam_color_selector.h"
#include "presentation/stage_floor_selector.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "session/game.h"
#include "session/hud_state.h"
#include "session/save_manager.h"
#include "session/time_manager.h"
#include "shell/game_achievements.h"
#include "shell/game_modes_controller.h"
#include "shell/stage_game_mode.h"
#include "ui/game_ui.h"
#include "ui/loading_screen.h"
#include "ui/main_menu.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameManager);

void GameManager::Reflect(Visitor& v) {
  v.Field("frameRate", frameRate);
  v.Field("physicsRate", physicsRate);
}

void GameManager::Awake() {
  current.Set(*this);
  Time::SetTargetFrameRate(frameRate);
  // A reload can cut a slow motion short, so the physics step returns to full speed here.
  SetFixed(1);
}

void GameManager::Start() {
  StartRoutine(Boot());
}

void GameManager::SetFixed(float scale) {
  // At 60 steps and scale 0.5 the step is 1/120 s, so physics still runs 60 steps per real second.
  // A rate of 0 or less leaves the engine's step alone.
  if (physicsRate > 0) Time::SetFixedDeltaTime(1.0f / static_cast<float>(physicsRate) * scale);
}

Routine GameManager::Boot() {
  GameUI* ui = Game::ui.get();
  if (!ui) co_return;
  if (ui->result) ui->result->Hide();
  if (ui->menu) ui->menu->HideTitle();
  if (ui->loading) co_await ui->loading->ShowFirstTime();
  if (GameAchievements* achievements = Game::achievements.get()) achievements->CheckAll();
  GameModesController* modes = Game::modes.get();  // read again: the wait may have been long
  if (!modes) co_return;
  // The title goes first, then a stage mode; the last test does the loading itself and fails for
  // an index outside the pack. Past the last of 24 levels the index is 24, so the player lands on
  // the title.
  if (modes->IsTitle()) {
    StartTitle();
  } else if (modes->IsStageModeSelected()) {
    modes->StartSelectedStageMode();
  } else if (!modes->LoadCurrentLevel()) {
    // A level index the pack does not have (a stale or edited store): back to the title.
    modes->SetLevelIndex(-1);
    StartTitle();
  }
}

void GameManager::StartTitle() {
  GameUI* ui = Game::ui.get();
  if (ui && ui->menu) ui->menu->ShowStartTitle();
  // Places the hub stage without selecting the hub mode, so the stored routing stays as it was.
  if (auto* modes = Game::modes.get(); modes && modes->hub) modes->hub->StartStage();
  GameHudState::Set(HudState::HUB);
}

void GameManager::RestartScene() {
  world().LoadScene(world().sceneName());
}

// A second request before the reload would rewrite the routing the first one wrote (two fingers
// on NEXT LEVEL moved two levels on): the first request of a frame wins.
bool GameManager::IsLoadUnderWay() const {
  if (!world().sceneLoadPending()) return false;
  Log::Info("a scene load is already under way");
  return true;
}

void GameManager::Play(const std::string& trackEventModeName) {
  if (auto* anal = Game::analytics.get()) anal->TrackEvent("play_" + trackEventModeName);
  // Switches the advert timer back on after ShowCurrentModeMenu turned it off.
  if (auto* ads = Game::ads.get()) ads->IsTimerEnabled = true;
  RestartScene();
}

void GameManager::LoadLevel(int level) {
  if (IsLoadUnderWay()) return;
  // This also drops a selected stage mode; otherwise Boot would start that mode instead of the
  // level.
  if (auto* modes = Game::modes.get()) modes->SetLevelIndex(level);
  GameHudState::Set(HudState::TimeLevel);
  Play("levels");
}

void GameManager::LoadNextLevel() {
  if (IsLoadUnderWay()) return;
  if (auto* modes = Game::modes.get()) modes->SetLevelIndex(GameModesController::CurrentLevelIndex() + 1);
  // Reloads without Play, so no play event is sent and the advert timer stays as it is.
  RestartScene();
}

void GameManager::LoadHub() {
  if (IsLoadUnderWay()) return;
  if (auto* modes = Game::modes.get()) modes->SetHub();
  GameHudState::Set(HudState::HUB);
  Play("hub");
}

void GameManager::LoadSurvival() {
  if (IsLoadUnderWay()) return;
  if (auto* modes = Game::modes.get()) modes->SetSurvival();
  GameHudState::Set(HudState::SurvivalWaves);
  Play("survival");
}

void GameManager::LoadBall() {
  if (IsLoadUnderWay()) return;
  GameHudState::Set(HudState::None);
  Play("ball");
}

void GameManager::LoadArena(bool vsCpu, int bet) {
  if (IsLoadUnderWay()) return;
  const ArenaRules& rules = ArenaRules::Get();
  // The refusals come before the first write, so a refused match leaves the earlier match's data
  // untouched.
  if (!rules.HasTarget()) {
    Log::Error("an arena match needs rules with a target score; start the rule options first");
    return;
  }
  LeagueManager* league = Game::league.get();
  std::vector<LeaguePlayer> players;
  if (vsCpu) {
    if (league) {
      LeagueData data = league->GetData();
      int playerIndex = data.GetPlayerIndex();
      players.push_back(data.players[static_cast<size_t>(playerIndex)]);  // a table always holds the player
      if (auto opponent = data.GetOpponent(playerIndex)) players.push_back(*opponent);
    }
    if (players.size() < 2) {
      Log::Error("a league match needs a league with a CPU row beside the player");
      return;
    }
  } else {
    players.push_back({0, "RED PLAYER", 0, 0, league ? league->playerColor : Color::white(), true});
    players.push_back({0, "BLUE PLAYER", 0, 0, league ? league->player2Color : Color::white(), true});
  }
  // Static, as is the bet below, so the line-up outlives the reload that replaces this object.
  ArenaSpawner::players = std::move(players);
  // A new match rolls its floor and background again; its restarts keep them.
  StageFloorSelector::LastVariant = -1;
  CamColorSelector::LastVariant = -1;
  ArenaResultUI::bet = bet;

  ScoreManager::Clear();
  if (auto* modes = Game::modes.get()) {
    if (modes->arenaScore) modes->arenaScore->targetScore = rules.maxScore;
    modes->SetArena();
  }
  GameHudState::Set(HudState::ArenaScore);
  Play("arena");
}

void GameManager::ShowCurrentModeMenu() {
  Log::Info("Show current game mode menu");
  if (auto* ads = Game::ads.get()) ads->IsTimerEnabled = false;
  if (GameUI* ui = Game::ui.get(); ui && ui->menu) ui->menu->ShowCurrentGameMode();
  // Lowers the main scale instead of pausing, so an Unpause or the end of a slow motion keeps the
  // game stopped.
  if (auto* time = Game::time.get()) time->SetTimeScale(0);
}

void GameManager::BlockAndDelayCall(std::function<void()> action) {
  StartRoutine(BlockAndDelay(std::move(action)));
}

Routine GameManager::BlockAndDelay(std::function<void()> action) {
  auto blocker = [](bool on) {
    // Looked up on each call, since the UI may be gone after the wait.
    if (GameUI* ui = Game::ui.get(); ui && ui->blocker) ui->blocker->SetActive(on);
  };
  blocker(true);
  // Real time, so the wait also ends while the menu holds the time scale at 0.
  co_await WaitRealtime{1.5f};
  blocker(false);
  action();
}

float GameManager::GetProgress01(ContainerType progressType) const {
  const GameModesController* modes = Game::modes.get();
  return modes ? modes->GetProgress01(progressType) : 0;
}

}  // namespace klonkaro

/*
 * Polls the keyboard each frame and turns single keys into changes of progress, coins and score or
 * into scene loads. Update lets Handle run only in developer runs with the flag on, and Handle
 * needs both a shell and a save manager. The key checks are independent, so several can fire in
 * one frame.
 */
#include "ui/cheats.h"

#include <algorithm>
#include <string>

#include "arena/league_manager.h"
#include "campaign/level_pack.h"
#include "economy/coins_manager.h"
#include "platform/app/app.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/input/input.h"
#include "platform/store/key_value_store.h"
#include "platform/store/prefs.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "session/routing_state.h"
#include "session/save_manager.h"
#include "ui/game_modes_ui.h"
#include "ui/recorder_hider.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(Cheats);

void Cheats::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("enableEditorCheats", enableEditorCheats);
}

void Cheats::Update() {
  if (App::dev() && enableEditorCheats) Handle();
}

void Cheats::Handle() {
  GameShell* shell = GameShell::current.get();
  SaveManager* save = Game::save.get();
  if (!shell || !save) return;
  const bool shift = Input::GetKey(KeyCode::LeftShift);
  // Shift reverses the coin and score steps: M adds 100 coins, Shift+M takes 100.
  const int sign = shift ? -1 : 1;
  auto released = [](KeyCode key) { return Input::GetKeyUp(key); };

  if (released(KeyCode::G)) {
    GameModesUI::isWips = true;
    shell->RestartScene();
  }
  if (released(KeyCode::N) && shift) {
    // The maximum keeps a replayed level from lowering progress: with 7 completed, levelIndex 2
    // leaves 7, while levelIndex 7 gives 8.
    save->SetCompletedLevels(std::max(save->CompletedLevels(), RoutingState::Get().levelIndex + 1));
    shell->LoadNextLevel();
  }
  // At zero completed levels the restart is skipped too, and the count can't go negative.
  if (released(KeyCode::R) && shift && save->CompletedLevels() > 0) {
    save->SetCompletedLevels(save->CompletedLevels() - 1);
    shell->RestartScene();
  }
  if (released(KeyCode::I))
    if (LevelPack* pack = LevelPack::current.get()) save->SetCompletedLevels(pack->count());
  if (released(KeyCode::C)) Prefs::store().DeleteAll();
  if (released(KeyCode::M))
    if (CoinsManager* coins = Game::coins.get()) coins->Change(sign * kCoinsStep);
  // Acts on the press, while the other shortcuts wait for the release.
  if (Input::GetKeyDown(KeyCode::P))
    LeagueManager::SaveScore(0, LeagueManager::LoadScore(0) + sign * kScoreStep);
  if (released(KeyCode::O)) save->SetCompletedLevels(std::max(0, save->CompletedLevels() - 1));
  if (released(KeyCode::H)) {
    RecorderHider::HideOnAwake = !RecorderHider::HideOnAwake;
    Log::Info(std::string("RecorderHider: ") + (RecorderHider::HideOnAwake ? "True" : "False"));
  }
  if (released(KeyCode::Alpha1)) shell->LoadLevel(3);
  if (released(KeyCode::Alpha2)) shell->LoadArena(false, 0);
}

}  // namespace klonkaro

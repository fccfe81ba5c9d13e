/*
 * Counts taps on its object; the one that reaches kTaps changes the session and the coins, then
 * restarts the scene.
 */
#include "ui/cheat_target.h"

#include "economy/coins_manager.h"
#include "platform/engine/component_registry.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "ui/game_modes_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CheatTarget);

void CheatTarget::OnPointerClick(const PointerEventData&) {
  if (++count_ != kTaps) return;
  // Set before the restart, because GameModesUI applies isWips in its Start.
  GameModesUI::isWips = true;
  if (CoinsManager* coins = Game::coins.get()) coins->Change(kCoins);
  if (GameShell* shell = GameShell::current.get()) shell->RestartScene();
}

}  // namespace klonkaro

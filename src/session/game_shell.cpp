/*
 * Onboarding covers 0 to 3 completed levels; without a SaveManager it reads false.
 */
#include "session/game_shell.h"

#include "session/game.h"
#include "session/save_manager.h"

namespace klonkaro {

bool GameShell::IsOnboarding() {
  return Game::save && Game::save->CompletedLevels() < 4;
}

}  // namespace klonkaro

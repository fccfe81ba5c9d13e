#include "fighters/player_autopilot.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
  // The harness's "autopilot" command plays the player's fighter.
  klonkaro::PlayerAutopilot::Install();
  return klonkaro::App::Main(argc, argv);
}

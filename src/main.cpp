#include "fighters/player_autopilot.h"
#include "platform/app/app.h"
#include "services/house_adverts.h"

int main(int argc, char** argv) {
  // The harness's "autopilot" command plays the player's fighter.
  klonkaro::PlayerAutopilot::Install();
  // Every rewarded advert is the house advert: the game has no network adverts.
  klonkaro::HouseAdverts::Install();
  return klonkaro::App::Main(argc, argv);
}

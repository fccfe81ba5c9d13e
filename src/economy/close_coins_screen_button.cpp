/*
 * Subscribes to the button on its own object and closes whichever coins screen is current when the
 * click comes; without a button or a screen nothing happens.
 */
#include "economy/close_coins_screen_button.h"

#include "economy/coins_screen.h"
#include "platform/engine/component_registry.h"
#include "platform/ui/button.h"
#include "session/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CloseCoinsScreenButton);

void CloseCoinsScreenButton::Start() {
  if (auto* button = GetComponent<ui::Button>()) {
    click_ = button->onClick.Subscribe([] {
      if (CoinsScreen* screen = CoinsScreen::current.get()) screen->Close();
    });
  }
}

}  // namespace klonkaro

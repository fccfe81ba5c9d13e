/*
 * Shows and hides the coins screen by switching its object's active flag, and raises the state
 * event after the switch, so a listener that asks the current screen gets the new state.
 */
#include "economy/coins_screen.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "session/game.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CoinsScreen);

void CoinsScreen::Reflect(Visitor& v) {
  v.Field("spendContainer", spendContainer);
  v.Field("spendAmountLabel", spendAmountLabel);
}

bool CoinsScreen::IsOpened() {
  return current && current->gameObject().activeSelf();
}

void CoinsScreen::Open(int spend) {
  if (spend > 0) {
    if (spendAmountLabel) spendAmountLabel->Show(std::to_string(spend));
    if (spendContainer) spendContainer->SetActive(true);
  } else if (spendContainer) {
    spendContainer->SetActive(false);
  }
  gameObject().SetActive(true);
  onStateChange_.Raise();
}

void CoinsScreen::Close() {
  // Closing a closed screen raises nothing, whereas Open raises the event on every call.
  if (!gameObject().activeSelf()) return;
  gameObject().SetActive(false);
  onStateChange_.Raise();
}

}  // namespace klonkaro

/*
 * Turns a pointer click of button 0 into onClick while the control is interactable.
 */
#include "platform/ui/button.h"

#include "platform/engine/component_registry.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(const PointerEventData& data) {
  if (data.button == 0 && IsInteractable()) onClick_.Raise();
}

}  // namespace klonkaro::ui

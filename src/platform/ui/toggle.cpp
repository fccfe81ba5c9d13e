/*
 * Clicks and callers alike go through SetIsOn, which stores the state, then updates the check
 * mark, then tells listeners.
 */
#include "platform/ui/toggle.h"

#include "platform/engine/reflect.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(Toggle);

void Toggle::SetIsOn(bool on, bool notify) {
  // Writing the current value again raises nothing, so a listener that echoes the value back does
  // not loop.
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (notify) onValueChanged_.Raise(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& data) {
  if (data.button == 0 && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Reflect(Visitor& v) {
  Selectable::Reflect(v);
  v.Field("isOn", isOn_);
  v.Field("graphic", graphic);
}

}  // namespace klonkaro::ui

/*
 * Keeps the UiSystem's list of layout controllers in step with enabling and disabling; overrides
 * must call these versions too.
 */
#include "platform/ui/layout_controller.h"

#include "platform/engine/world.h"
#include "platform/ui/ui_system.h"

namespace klonkaro::ui {

void LayoutController::OnEnable() {
  world().Service<UiSystem>().AddLayoutController(*this);
}
void LayoutController::OnDisable() {
  world().Service<UiSystem>().RemoveLayoutController(*this);
}

}  // namespace klonkaro::ui

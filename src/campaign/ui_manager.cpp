/*
 * Exposes the in-fight timer view to content, so other code can reach it through the current
 * UIManager.
 */
#include "campaign/ui_manager.h"

#include "campaign/time_view.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(UIManager);

void UIManager::Reflect(Visitor& v) {
  v.Field("timer", timer);
}

}  // namespace klonkaro

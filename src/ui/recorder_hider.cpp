/*
 * Reads the shared flag once, in Awake, so switching it later leaves existing objects as they are.
 */
#include "ui/recorder_hider.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(RecorderHider);

void RecorderHider::Awake() {
  if (!HideOnAwake) return;
  auto* group = GetComponent<ui::CanvasGroup>();
  // A group already on the object is reused.
  if (!group) group = &gameObject().AddComponent<ui::CanvasGroup>();
  group->alpha = 0;
}

}  // namespace klonkaro

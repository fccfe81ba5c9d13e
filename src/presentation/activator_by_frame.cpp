/*
 * On Space, starts a routine that walks the target list, switching each one on, waiting for the
 * end of the frame and switching it off.
 */
#include "presentation/activator_by_frame.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "platform/input/input.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ActivatorByFrame);

void ActivatorByFrame::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("targets", targets);
}

void ActivatorByFrame::Update() {
  if (Input::GetKeyDown(KeyCode::Space)) StartRoutine(ShowInTurn());
}

Routine ActivatorByFrame::ShowInTurn() {
  for (size_t i = 0; i < targets.size(); ++i) {
    // An empty entry is skipped without using up a frame.
    if (!targets[i]) continue;
    targets[i]->SetActive(true);
    co_await EndOfFrame{};
    // Checked again because the target may have been destroyed during the wait.
    if (targets[i]) targets[i]->SetActive(false);
  }
}

}  // namespace klonkaro

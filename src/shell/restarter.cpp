/*
 * Checks two optional triggers each frame and reloads the current scene when either is pressed.
 */
#include "shell/restarter.h"

#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(Restarter);

void Restarter::Reflect(Visitor& v) {
  v.Field("useKeyboardR", useKeyboardR);
  v.Field("useInputRestart", useInputRestart);
}

void Restarter::Update() {
  if ((useKeyboardR && Input::GetKeyDown(KeyCode::R)) ||
      (useInputRestart && Input::GetButtonDown("Restart"))) {
    Log::Info("Used Restarter");
    // Goes straight to the world and leaves the routing state alone, so the same mode boots again.
    world().LoadScene(world().sceneName());
  }
}

}  // namespace klonkaro

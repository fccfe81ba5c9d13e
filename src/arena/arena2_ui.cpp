/*
 * Connects a button to the game shell for as long as this component lives: Start installs the
 * press action and OnDestroy clears it, both skipping an unset button.
 */
#include "arena/arena2_ui.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "session/game_shell.h"
#include "widgets/game_button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(Arena2UI);

void Arena2UI::Reflect(Visitor& v) {
  v.Field("vsPlayerButton", vsPlayerButton);
}

void Arena2UI::Start() {
  if (vsPlayerButton)
    vsPlayerButton->action = [] {
      // Looked up at each press, so without a current shell the press does nothing.
      if (GameShell* shell = GameShell::current.get()) shell->LoadArena(false, 0);
    };
}

void Arena2UI::OnDestroy() {
  if (vsPlayerButton) vsPlayerButton->action = nullptr;
}

}  // namespace klonkaro

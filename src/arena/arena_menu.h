#pragma once
// The lobby scene's small menu, toggled with Escape: its start button empties the recorded teams
// and reloads into the lobby view. The panel shows by itself only the first time in the process.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/session.h"

namespace klonkaro {

namespace ui {
class Button;
}

class ArenaMenu final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    bool isFirstTimeShown = false;
  };

 public:
  static inline bool& isFirstTimeShown = Session::Of<Kept>().isFirstTimeShown;

  Ref<GameObject> menu;
  Ref<ui::Button> startButton;
  Ref<GameObject> lobby;  // shown only with the lobby view

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Subscription start_;
};

}  // namespace klonkaro

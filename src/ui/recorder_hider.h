#pragma once
// Makes its user-interface object invisible, though still there, for screen recordings: objects
// created while HideOnAwake is on (a developer shortcut switches it) start fully transparent.

#include "platform/engine/component.h"
#include "session/session.h"

namespace klonkaro {

class RecorderHider final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    bool HideOnAwake = false;
  };

 public:
  static inline bool& HideOnAwake = Session::Of<Kept>().HideOnAwake;

  void Awake() override;
};

}  // namespace klonkaro

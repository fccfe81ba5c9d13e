#pragma once
// The mode menu. For now only the entry points the boot routing calls; the menu itself, its
// containers and panes, comes with the menus.

#include "platform/engine/component.h"

namespace klonkaro {

class MainMenu final : public Component {
 public:
  void ShowStartTitle() {}
  void HideTitle() {}
  void ShowCurrentGameMode() {}
};

}  // namespace klonkaro

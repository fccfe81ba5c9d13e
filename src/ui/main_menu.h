#pragma once
// The mode menu's root, which the boot routine and the in-game menu button open and close.

#include "platform/engine/component.h"

namespace klonkaro {

class ArenaUI;
class GameModesUI;

class MainMenu final : public Component {
 public:
  Ref<GameModesUI> gameModes;
  Ref<GameObject> loading;
  Ref<ArenaUI> arena;  // the league pane, whose bets the badges ask about

  void ShowStartTitle();
  // Back to the container the current mode was started from.
  void ShowCurrentGameMode();
  void HideTitle();

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro

#pragma once
// The controls of the mode menu and the in-game exits to it. Each binds itself to the button of
// its object (the GameButton's action where there is one, else the plain Button's click).

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "ui/game_modes_ui.h"

namespace klonkaro {

// Opens a container of the menu: a mode button of the title, a navigation tab, a back control.
class GameModeButton final : public Component {
 public:
  Ref<GameModesUI> gameModes;  // the nearest GameModesUI above when unset
  GameModesUI::ContainerType container = GameModesUI::ContainerType::Title;

  void Open();

  void Reflect(Visitor& v) override;
  void Start() override;

 private:
  Subscription click_;
};

// In play: the menu of the mode being played, over the frozen game.
class MenuButton final : public Component {
 public:
  void ShowGameModes();

  void Start() override;

 private:
  Subscription click_;
};

// In play: back to the title, through a scene reload.
class ShowTitleButton final : public Component {
 public:
  void ShowTitle();

  void Start() override;

 private:
  Subscription click_;
};

}  // namespace klonkaro

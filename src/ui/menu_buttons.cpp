/*
 * Three button components share Bind, which hooks their action to the button on their object.
 * GameModeButton turns its container into a call on GameModesUI, MenuButton asks the current
 * GameShell for the mode menu, and ShowTitleButton clears the routed level and restarts the scene.
 * GameModeButton takes that last path too when it leads to the title from play.
 */
#include "ui/menu_buttons.h"

#include <functional>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/button.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "session/routing_state.h"
#include "widgets/game_button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameModeButton);
KLONKARO_REGISTER_COMPONENT(MenuButton);
KLONKARO_REGISTER_COMPONENT(ShowTitleButton);

namespace {
// The action holds a reference, not the component: the button may outlive it.
void Bind(Component& owner, Subscription& click, std::function<void()> action) {
  // A GameButton wins when the object has both kinds. It takes a single action, which replaces an
  // earlier one, and click then stays untouched.
  if (auto* button = owner.GetComponent<GameButton>())
    button->action = std::move(action);
  else if (auto* plain = owner.GetComponent<ui::Button>())
    click = plain->onClick.Subscribe(std::move(action));
}
}  // namespace

void GameModeButton::Reflect(Visitor& v) {
  v.Field("gameModes", gameModes);
  v.Field("container", container);
}

void GameModeButton::Start() {
  // A reference set in the scene is kept. When none is found above either, Open does nothing.
  if (!gameModes) gameModes = GetComponentInParent<GameModesUI>(true);
  Bind(*this, click_, [self = Ref<GameModeButton>(this)] {
    if (self) self->Open();
  });
}

void GameModeButton::Open() {
  GameModesUI* modes = gameModes.get();
  if (!modes) return;
  switch (container) {
    case GameModesUI::ContainerType::Levels:
      modes->ShowLevelPack();
      break;
    case GameModesUI::ContainerType::Arena:
      // Both arena containers open through one call: false stands for Arena, true for Arena2.
      modes->ShowArena(false);
      break;
    case GameModesUI::ContainerType::Arena2:
      modes->ShowArena(true);
      break;
    case GameModesUI::ContainerType::Survival:
      modes->ShowSurvival();
      break;
    default:
      // Title and a value without a case of its own land here. From play the title is reached by a
      // reload; when routing is already on it, a call to the menu is enough.
      if (!RoutingState::Get().IsTitle())
        ShowTitleButton::ReturnToTitle();
      else
        modes->ShowTitle();
      break;
  }
}

void MenuButton::Start() {
  Bind(*this, click_, [self = Ref<MenuButton>(this)] {
    if (self) self->ShowGameModes();
  });
}

void MenuButton::ShowGameModes() {
  if (GameShell* shell = GameShell::current.get()) shell->ShowCurrentModeMenu();
}

void ShowTitleButton::Start() {
  Bind(*this, click_, [self = Ref<ShowTitleButton>(this)] {
    if (self) self->ShowTitle();
  });
}

void ShowTitleButton::ShowTitle() {
  ReturnToTitle();
}

void ShowTitleButton::ReturnToTitle() {
  // The index goes first, because components of the restarted scene read it as they start:
  // HintsUI, for one, shows no level hint for -1.
  RoutingState::Get().SetLevelIndex(-1);
  if (GameShell* shell = GameShell::current.get()) shell->RestartScene();
}

}  // namespace klonkaro

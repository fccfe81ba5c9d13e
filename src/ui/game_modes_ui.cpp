/*
 * Switches the menu between its title and the mode containers. The public Show methods pass a
 * container to ShowContainer, which records the matching type in Current, moves the panes, swaps
 * the active object, fades the background and raises OnContainerShown. ShowIn wraps this for the
 * first appearance and then brings in the transition panes one by one. Current and isWips live in
 * the session, not in the component, so a reloaded scene's new instance finds them as they were.
 */
#include "ui/game_modes_ui.h"

#include "campaign/level_stage.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"
#include "widgets/pane_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameModesUI);

void GameModesUI::Reflect(Visitor& v) {
  v.Field("titleContainer", titleContainer);
  v.Field("levelPackContainer", levelPackContainer);
  v.Field("arenaContainer", arenaContainer);
  v.Field("arena2Container", arena2Container);
  v.Field("survivalContainer", survivalContainer);
  v.Field("bgGroup", bgGroup);
  v.Field("wips", wips);
  v.Field("titlePane", titlePane);
  v.Field("levelsPane", levelsPane);
  v.Field("arenaPane", arenaPane);
  v.Field("arena2Pane", arena2Pane);
  v.Field("survivalPane", survivalPane);
  v.Field("transitionPanes", transitionPanes);
  v.Field("titleSelection", titleSelection);
}

// The flag is applied here alone, so changing isWips takes effect only when the scene's menu
// starts anew.
void GameModesUI::Start() {
  for (const Ref<GameObject>& wip : wips)
    if (GameObject* go = wip.get()) go->SetActive(isWips);
}

void GameModesUI::ShowTitle() {
  ShowContainer(titleContainer.get());
}
void GameModesUI::ShowLevelPack() {
  ShowContainer(levelPackContainer.get());
}
void GameModesUI::ShowSurvival() {
  ShowContainer(survivalContainer.get());
}
void GameModesUI::ShowArena(bool is2Players) {
  ShowContainer(is2Players ? arena2Container.get() : arenaContainer.get());
}

void GameModesUI::ShowCurrent() {
  switch (Current) {
    case ContainerType::Levels:
      ShowLevelPack();
      break;
    case ContainerType::Arena:
      ShowArena(false);
      break;
    case ContainerType::Arena2:
      ShowArena(true);
      break;
    case ContainerType::Survival:
      ShowSurvival();
      break;
    default:
      break;
  }
}

void GameModesUI::Unpause() {
  for (LevelStage* stage : world().FindObjectsOfType<LevelStage>()) stage->PauseBodies(false);
}

// Null and objects that are none of the four mode containers count as Title.
GameModesUI::ContainerType GameModesUI::GetContainerType(const GameObject* target) const {
  if (target) {
    if (target == levelPackContainer.get()) return ContainerType::Levels;
    if (target == arenaContainer.get()) return ContainerType::Arena;
    if (target == arena2Container.get()) return ContainerType::Arena2;
    if (target == survivalContainer.get()) return ContainerType::Survival;
  }
  return ContainerType::Title;
}

PaneUI* GameModesUI::GetPane(ContainerType type) const {
  switch (type) {
    case ContainerType::Levels:
      return levelsPane.get();
    case ContainerType::Arena:
      return arenaPane.get();
    case ContainerType::Arena2:
      return arena2Pane.get();
    case ContainerType::Survival:
      return survivalPane.get();
    default:
      return titlePane.get();
  }
}

// The switch is done at once rather than in a routine of this component: the menu root may
// still be inactive when it is asked for, and an inactive object runs no routines.
void GameModesUI::ShowContainer(GameObject* target) {
  gameObject().SetActive(true);
  Current = GetContainerType(target);
  PaneUI* open = GetPane(Current);
  // Each navigation pane shows unless its own container is the open one: with Levels open,
  // levelsPane hides and the other four show.
  for (const Ref<PaneUI>* pane : {&titlePane, &levelsPane, &arenaPane, &arena2Pane, &survivalPane})
    if (PaneUI* p = pane->get()) p->SetShow(p != open);

  // Off and on again, so the container's widgets refresh when it is opened a second time.
  if (GameObject* previous = activeContainer_.get()) {
    previous->SetActive(true);
    previous->SetActive(false);
  }
  // Set before the loop below, so activeContainer() already names the new container when its
  // widgets are enabled.
  activeContainer_ = target;
  // A null target matches no container, so all of them close.
  for (const Ref<GameObject>* container :
       {&titleContainer, &levelPackContainer, &arenaContainer, &arena2Container, &survivalContainer})
    if (GameObject* c = container->get()) c->SetActive(c == target);

  const bool isTitle = target == titleContainer.get();
  if (ui::CanvasGroup* bg = bgGroup.get()) {
    // The title's clear background lets touches through to the hub's on-screen stick.
    bg->blocksRaycasts = !isTitle;
    // A fade still running from the last switch would fight the new one over the same alpha when
    // the player changes containers within 0.25 seconds.
    Tween::Kill(*bg);
    ui::FadeAlpha(*bg, isTitle ? 0.f : 1.f, 0.25f).SetRealtime();
  }
  if (PaneUI* selection = titleSelection.get()) selection->SetShow(isTitle);

  if (!isTitle) {
    if (target) {
      if (auto* group = target->GetComponent<ui::CanvasGroup>()) {
        Tween::Kill(*group);
        // Starts from clear, so a container left opaque by its last opening fades in again.
        group->alpha = 0;
        ui::FadeAlpha(*group, 1.f, 0.2f).SetEase(Ease::Linear).SetRealtime();
      }
    }
    // No level may stay visible behind a mode container.
    for (LevelStage* stage : world().FindObjectsOfType<LevelStage>()) stage->gameObject().SetActive(false);
  }
  // Raised last, so listeners find Current, the active container and the hidden levels already in
  // their new state.
  onContainerShown_.Raise();
}

// Touches nothing of this component after a wait: whoever runs ShowIn owns the routine.
Routine GameModesUI::Show() {
  // The copy lives in the routine's frame, so the loop reads no member after a wait.
  const std::vector<Ref<PaneUI>> panes = transitionPanes;
  for (const Ref<PaneUI>& pane : panes) {
    if (PaneUI* p = pane.get()) p->Show();
    // Staggers the panes: the first starts at once, the second after 0.15 seconds, the third after
    // 0.3. An unset pane still takes its turn.
    co_await WaitSeconds{0.15f};
  }
  co_await NextFrame{};
}

Routine GameModesUI::ShowIn() {
  // A repeated call keeps whichever container was open and doesn't replay the transition.
  if (isShown) {
    gameObject().SetActive(true);
    co_return;
  }
  // Hidden before the menu is activated, so the panes don't appear in place ahead of their
  // entrance.
  for (const Ref<PaneUI>& pane : transitionPanes)
    if (PaneUI* p = pane.get()) p->SetHidden();
  gameObject().SetActive(true);
  ShowContainer(titleContainer.get());
  // Set before the wait, so a second call during the transition takes the short path above and
  // doesn't start another.
  isShown = true;
  co_await Show();
}

}  // namespace klonkaro

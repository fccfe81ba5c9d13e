/*
 * Runs the hub in two routines. Start launches Intro, which hides the ball and shows the title and
 * its hint; Update polls the player's speed and on the first movement launches StartTransition,
 * which ends by popping in the ball. Both branch on isAlreadyShown, so on later loads Intro fades
 * the title itself and StartTransition only waits and brings the ball.
 */
#include "ui/hub_stage.h"

#include "fighters/actor_controller.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "session/game.h"
#include "ui/game_hud.h"
#include "ui/game_modes_ui.h"
#include "ui/game_ui.h"
#include "ui/hints_ui.h"
#include "ui/main_menu.h"
#include "ui/title_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(HubStage);

namespace {
constexpr float kStartSpeed = 0.1f;

// Gives null as soon as one link from the UI root to the modes is missing, so callers test the
// result and skip their step.
GameModesUI* Modes() {
  GameUI* ui = Game::ui.get();
  MainMenu* menu = ui ? ui->menu.get() : nullptr;
  return menu ? menu->gameModes.get() : nullptr;
}
TitleUI* Title() {
  return Game::ui ? Game::ui->title.get() : nullptr;
}
void ShowTitleHint() {
  GameHUD* hud = Game::ui ? Game::ui->hud.get() : nullptr;
  if (HintsUI* hints = hud ? hud->hints.get() : nullptr) hints->ShowTitleHint();
}
}  // namespace

void HubStage::Reflect(Visitor& v) {
  v.Field("player", player);
  v.Field("ball", ball);
}

void HubStage::Start() {
  StartRoutine(Intro());
}

void HubStage::Update() {
  // The latch keeps StartTransition to one run per component, however long the player stays above
  // the threshold.
  if (isTitleHidden_ || !player) return;
  Rigidbody* body = player->rigidbody.get();
  if (!body || body->velocity().magnitude() <= kStartSpeed) return;
  isTitleHidden_ = true;
  StartRoutine(StartTransition());
}

Routine HubStage::Intro() {
  if (ball) ball->SetActive(false);
  if (GameModesUI* modes = Modes()) modes->gameObject().SetActive(isAlreadyShown);
  // The title is the hub's: a scene loaded for a level or a mode never shows it.
  if (TitleUI* title = Title()) {
    title->gameObject().SetActive(true);
    title->StartRoutine(title->Show());
  }
  if (isAlreadyShown) {
    ShowTitleHint();
    co_await WaitSeconds{1};
    if (TitleUI* title = Title()) co_await title->Hide();
  } else {
    co_await WaitSeconds{1};
    ShowTitleHint();
  }
}

Routine HubStage::StartTransition() {
  if (isAlreadyShown) {
    co_await WaitSeconds{0.33f};
    CreateBall();
    co_return;
  }
  // The first ball comes at least 0.5 + 0.33 + 0.25 = 1.08 seconds after the movement, plus the
  // title's fade and the menu's entry; later ones come after 0.33.
  co_await WaitSeconds{0.5f};
  if (TitleUI* title = Title()) co_await title->Hide();
  co_await WaitSeconds{0.33f};
  // Set before ShowIn, so a reload while the menu is still coming in already counts as shown.
  isAlreadyShown = true;
  if (GameModesUI* modes = Modes()) co_await modes->ShowIn();
  co_await WaitSeconds{0.25f};
  CreateBall();
}

void HubStage::CreateBall() {
  GameObject* go = ball.get();
  if (!go) return;
  Transform& t = go->transform();
  Tween::Kill(t);
  t.SetLocalScale({0, 0, 0});
  go->SetActive(true);
  Tween::Scale(t, 1.0f, 0.5f);
}

}  // namespace klonkaro

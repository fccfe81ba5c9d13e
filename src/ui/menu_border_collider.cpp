/*
 * Latches the hub's borders when a fighter enters one, and separately offers ShowHub, a routine
 * that moves the camera to a new target and size and then waits for the title to fade.
 */
#include "ui/menu_border_collider.h"

#include "fighters/actor_body.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "presentation/camera_follower.h"
#include "session/game.h"
#include "ui/game_ui.h"
#include "ui/title_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(MenuBorderCollider);

void MenuBorderCollider::Reflect(Visitor& v) {
  v.Field("state", state);
  v.Field("zoomOutCamSize", zoomOutCamSize);
  v.Field("zoomOutDuration", zoomOutDuration);
  v.Field("isTriggered", isTriggered_);
}

void MenuBorderCollider::OnTriggerEnter(Collider& other) {
  if (isTriggered_) return;
  Rigidbody* body = other.attachedRigidbody();
  // The ActorBody is sought on the attached rigidbody, not on the collider that entered.
  if (!body || !body->GetComponent<ActorBody>()) return;
  for (MenuBorderCollider* border : world().FindObjectsOfType<MenuBorderCollider>(true))
    border->isTriggered_ = true;
  if (state == GameModesUI::ContainerType::Levels) Log::Info("Show Level Packs");
}

Routine MenuBorderCollider::ShowHub(Ref<Rigidbody> targetToFollow) {
  if (CameraFollower* follower = world().FindObjectOfType<CameraFollower>()) {
    if (Camera* cam = follower->cam.get()) {
      // An earlier zoom still running would pull the size towards its own end value.
      Tween::Kill(*cam);
      // With the defaults the size goes from its current value to 10 in one second. The tween is
      // not awaited, so it runs alongside the title's fade.
      Tween::To<float>(
          *cam, [cam] { return cam->orthographicSize; }, [cam](float size) { cam->orthographicSize = size; },
          zoomOutCamSize, zoomOutDuration)
          .SetEase(Ease::InOutQuad);
    }
    // Set outside the camera check, so the target changes even when the follower has no camera.
    follower->body = targetToFollow;
  }
  GameUI* ui = Game::ui.get();
  if (TitleUI* title = ui ? ui->title.get() : nullptr) co_await title->Hide();
}

}  // namespace klonkaro

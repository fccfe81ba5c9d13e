/*
 * Subscribes to the fighters' static events on Awake and answers them with a haptic tap, a slow
 * motion or a fade. The handlers capture nothing: they work from the event's arguments and from
 * whichever managers are current at that moment.
 */
#include "feedback/fighter_feedback.h"

#include <vector>

#include "feedback/vibro_manager.h"
#include "fighters/actor_body.h"
#include "fighters/actor_hand.h"
#include "platform/engine/component_registry.h"
#include "platform/physics/rigidbody.h"
#include "presentation/layer_painter.h"
#include "presentation/painter.h"
#include "session/game.h"
#include "session/time_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(FighterFeedback);

void FighterFeedback::Awake() {
  onDamage_ = ActorBody::OnDamage.Subscribe([](ActorBody&, int) {
    if (VibroManager* vibro = Game::vibro.get()) vibro->PlayLite();
  });
  onPunch_ = ActorHand::OnPunch.Subscribe([](ActorHand&, ActorBody& target) {
    const Rigidbody* body = target.rigidbody();
    // A body with every constraint frozen gets 0.2 s at scale 0.9; one without a rigidbody counts
    // as standing.
    if (body && HasAll(body->constraints(), RigidbodyConstraints::FreezeAll))
      Slomo(0.2f, 0.9f);
    else
      Slomo(0.25f, 0.2f);
  });
  onBallHit_ = ActorHand::OnBallHit.Subscribe([](ActorHand&) { Slomo(0.25f, 0.2f); });
  onKnockoutShown_ = ActorBody::OnKnockoutShown.Subscribe([](ActorBody& body) {
    // The painter and the outline layers are looked up on the body's parent, so a body without one
    // does not fade.
    Transform* parent = body.transform().parent();
    if (!parent) return;
    if (auto* painter = parent->GetComponent<Painter>()) painter->Fade();
    // A knocked-out figure loses its outline too, so it sinks into the floor with its colour.
    std::vector<LayerPainter*> layers;
    parent->gameObject().GetComponents(layers);
    for (LayerPainter* layer : layers)
      if (layer->layer == ColorLayer::Outline) layer->HideLayer();
  });
}

void FighterFeedback::Slomo(float realDuration, float scale) {
  if (TimeManager* time = TimeManager::current.get()) time->DoSlomo(realDuration, scale, nullptr);
}

}  // namespace klonkaro

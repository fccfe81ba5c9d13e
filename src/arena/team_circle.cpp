/*
 * Decides at each physics step who stands in the circle: an occupied one only checks whether its
 * fighter has left, an empty one takes the first fighter in range from the lobby's list. Joining
 * and leaving both repaint the fighter and raise the change that the lobby stage listens to.
 */
#include "arena/team_circle.h"

#include <limits>

#include "arena/lobby_stage.h"
#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "presentation/painter.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(TeamCircle);

void TeamCircle::Reflect(Visitor& v) {
  v.Field("team", team);
  v.Field("color", color);
  v.Field("actor", actor);
  v.Field("inColor", inColor);
  v.Field("radius", radius);
  v.Field("angleY", angleY);
  v.Field("isCpu", isCpu);
  v.Field("cpu", cpu);
}

void TeamCircle::Start() {
  lobby = GetComponentInParent<LobbyStage>();
  // A fighter assigned beforehand goes through SetActor as well, so that it is painted and
  // announced.
  if (actor) SetActor(*actor);
}

void TeamCircle::SetActor(ActorController& fighter) {
  actor = &fighter;
  if (auto* painter = fighter.GetComponent<Painter>()) {
    // Saved before the repaint, which ReleaseActor later undoes with it.
    inColor = painter->color;
    painter->PaintColor(color, 0);
  }
  onActorChanged_.Raise();
}

void TeamCircle::ReleaseActor() {
  if (actor)
    if (auto* painter = actor->GetComponent<Painter>()) painter->PaintColor(inColor, 0);
  // Cleared before the event, because the lobby stage reads actor while handling it to see which
  // circles are taken.
  actor = nullptr;
  onActorChanged_.Raise();
}

float TeamCircle::DistanceTo(const ActorController& fighter) const {
  const ActorBody* body =
      fighter.actorBody ? fighter.actorBody.get() : fighter.GetComponentInChildren<ActorBody>();
  // Infinitely far away: a fighter without a body never joins and is released if it is already in.
  if (!body) return std::numeric_limits<float>::infinity();
  return (body->transform().position() - transform().position()).magnitude();
}

void TeamCircle::FixedUpdate() {
  if (actor) {
    // At exactly the radius a fighter neither joins nor leaves. After a release the circle takes
    // in nobody until the next step.
    if (DistanceTo(*actor) > radius) ReleaseActor();
    return;
  }
  if (!lobby) return;
  for (const Ref<ActorController>& fighter : lobby->actors) {
    if (fighter && DistanceTo(*fighter) < radius) {
      SetActor(*fighter);
      return;
    }
  }
}

void TeamCircle::Update() {
  if (cpu && cpu->activeSelf() != isCpu) cpu->SetActive(isCpu);
}

}  // namespace klonkaro

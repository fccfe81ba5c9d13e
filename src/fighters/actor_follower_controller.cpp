/*
 * Passes one pose index, as given, to each follower in the list and skips empty references.
 */
#include "fighters/actor_follower_controller.h"

#include "fighters/follower.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ActorFollowerController);

void ActorFollowerController::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("follower", follower);
}

// Leaves useClampDistance alone, so a value set through the other overload stays in force.
void ActorFollowerController::SetIndex(int index) {
  for (const Ref<Follower>& f : follower)
    if (f) f->SetTargetPos(index);
}

void ActorFollowerController::SetIndex(int index, bool useClamp) {
  for (const Ref<Follower>& f : follower) {
    if (!f) continue;
    f->SetTargetPos(index);
    f->useClampDistance = useClamp;
  }
}

}  // namespace klonkaro

/*
 * Puts this object at the target's position plus the offset, on Awake and on every Update. The
 * offset is added as it stands, so the target's rotation does not swing it round; without a target
 * the object stays put.
 */
#include "fighters/follow_target_pos.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(FollowTargetPos);

void FollowTargetPos::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("offset", offset);
  v.Field("target", target);
}

void FollowTargetPos::Follow() {
  if (target) transform().SetPosition(target->position() + offset);
}

}  // namespace klonkaro

/*
 * Shrinks a knocked-out fighter to nothing, then swaps it for the replacement object. Start
 * gathers the rigidbodies and lines below this object and subscribes DoFade to the body's NoHealth
 * event. DoFade sets delayed tweens on what was gathered and starts Vanish, which waits out the
 * tweens before it places the replacement and destroys this object.
 */
#include "fighters/disappearable_actor.h"

#include "fighters/actor_body.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"
#include "platform/tween/tween.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(DisappearableActor);

namespace {
// The shrink ends at 0.75 + 0.25 = 1.0 s, so the removal at 1.01 s comes just after it; keep
// kGoneSeconds above that sum.
constexpr float kShrinkDelay = 0.75f, kShrinkSeconds = 0.25f, kGoneSeconds = 1.01f;
}

void DisappearableActor::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("spawnOnDeath", spawnOnDeath);
}

void DisappearableActor::Start() {
  if (spawnOnDeath) spawnOnDeath->SetActive(false);
  rbs_.clear();
  for (Rigidbody* rb : gameObject().GetComponentsInChildren<Rigidbody>(true)) rbs_.emplace_back(rb);
  lines_.clear();
  for (LineRenderer* line : gameObject().GetComponentsInChildren<LineRenderer>(true))
    lines_.emplace_back(line);
  actorBody_ = gameObject().GetComponentInChildren<ActorBody>(true);
  if (actorBody_) noHealth_ = actorBody_->NoHealth.Subscribe([this](ActorBody&) { DoFade(); });
}

void DisappearableActor::DoFade() {
  for (const Ref<Rigidbody>& rb : rbs_)
    if (rb) Tween::Scale(rb->transform(), 0.0f, kShrinkSeconds).SetDelay(kShrinkDelay).SetEase(Ease::InCubic);
  for (const Ref<LineRenderer>& line : lines_) {
    if (!line) continue;
    LineRenderer* l = line.get();
    Tween::To<float>(
        *l, [l] { return l->widthMultiplier; }, [l](float w) { l->widthMultiplier = w; }, 0.0f,
        kShrinkSeconds)
        .SetDelay(kShrinkDelay)
        .SetEase(Ease::InCubic);
  }
  StartRoutine(Vanish());
}

Routine DisappearableActor::Vanish() {
  co_await WaitSeconds{kGoneSeconds};
  if (spawnOnDeath) {
    Transform& t = spawnOnDeath->transform();
    // The replacement moves up to this object's parent first, so it no longer hangs under the
    // object destroyed below.
    t.SetParent(transform().parent());
    t.SetPositionAndRotation(actorBody_ ? actorBody_->transform().position() : transform().position(),
                             Quaternion::identity());
    t.SetLocalScale(Vector3::one());
    spawnOnDeath->SetActive(true);
  }
  world().Destroy(gameObject());
}

}  // namespace klonkaro

/*
 * Spawns a ring of dash copies around a contact point, each turned to its own direction and given
 * the burst's run settings. Each copy's LineMover then animates it, while a routine clears the
 * copy after a second.
 */
#include "fighters/fx_gen.h"

#include "fighters/line_mover.h"
#include "platform/core/mathf.h"
#include "platform/core/mathf_portable.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/render/line_renderer.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(FxGen);

void FxGen::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("fxSample", fxSample);
  v.Field("trailSample", trailSample);
  v.Field("lineSample", lineSample);
}

void FxGen::Awake() {
  Instance.Set(*this);
}

void FxGen::ShowHit(Vector3 pos, Color color) {
  LineBurst(pos, color, {4, 0, 0.5f, 2, 0.1f, 45});
}

void FxGen::ShowActorHit(Vector3 pos, Color color) {
  LineBurst(pos, color, {8, 0.1f, 0.75f, 3, 0.1f, 45});
}

void FxGen::LineBurst(Vector3 pos, Color color, const Burst& burst) {
  if (!fxSample) return;
  // The template is coloured before it is copied, so the copies made below start out in this
  // colour.
  if (lineSample) lineSample->SetColors(color, color);
  for (int i = 0; i < burst.dashes; ++i) {
    // Four dashes with an offset of 45 give 45, 135, 225 and 315 degrees.
    float theta = (360.0f / float(burst.dashes) * float(i) + burst.angleOffset) * mathf::kDeg2Rad;
    // Local z points up and local y lies flat along theta, so local x, the axis a dash runs along,
    // is level too.
    Quaternion rotation = Quaternion::LookRotation(Vector3::up(), {mathf::Cos(theta), 0, mathf::Sin(theta)});
    GameObject& copy = world().Instantiate(*fxSample, pos, rotation);
    copy.SetActive(true);
    if (auto* mover = copy.GetComponentInChildren<LineMover>()) {
      mover->speed = burst.speed;
      mover->maxDistance = burst.maxDistance;
      mover->length = burst.length;
      mover->startOffset = burst.startOffset;
    }
    StartRoutine(DestroyLater(&copy));
  }
}

Routine FxGen::DestroyLater(Ref<GameObject> copy) {
  co_await WaitSeconds{1};
  // The mover destroys its own object at the end of its run, which may be the copy itself, hence
  // the check.
  if (copy) world().Destroy(*copy);
}

}  // namespace klonkaro

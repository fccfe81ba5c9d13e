#include "presentation/fight_framer.h"

#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "presentation/camera_border.h"
#include "presentation/camera_target.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(FightFramer);

void FightFramer::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("cam", cam);
  v.Field("margin", margin);
  v.Field("minZoom", minZoom);
  v.Field("smooth", smooth);
}

namespace {

struct Span {
  float lo, hi;
  float centre() const { return (lo + hi) / 2; }
  float half() const { return (hi - lo) / 2; }
};

// The view's centre on one axis: over the fighters, but the view's half-width inside the field.
float Clamped(float want, float half, Span field) {
  if (half >= field.half()) return field.centre();
  return std::clamp(want, field.lo + half, field.hi - half);
}

}  // namespace

void FightFramer::LateUpdate() {
  CameraBorder* border = CameraBorder::current.get();
  if (!cam || !border || !border->leftBorder || !border->rightBorder || !border->topBorder ||
      !border->downBorder || CameraTarget::all().empty())
    return;
  const Span fieldX{border->leftBorder->position().x, border->rightBorder->position().x};
  const Span fieldZ{border->downBorder->position().z, border->topBorder->position().z};
  Span x{1e9f, -1e9f}, z{1e9f, -1e9f};
  for (CameraTarget* target : CameraTarget::all()) {
    const Vector3 p = target->transform().position();
    x = {std::min(x.lo, p.x - margin), std::max(x.hi, p.x + margin)};
    z = {std::min(z.lo, p.z - margin), std::max(z.hi, p.z + margin)};
  }
  // Half the view across the screen's height is the orthographic size; a turned view shows x
  // along the height. Only the part below the HUD's band counts: its height is 1 - band of the
  // view's, and its middle lies band x size below the camera. The whole field fits in that part
  // at the larger of the two sizes; a band leaves room beside the side walls, as the border's
  // own view does.
  const float ratio = cam->aspect();  // the screen's width over its height
  const bool turned = CameraBorder::isRotated;
  const float band = border->bandShare(), open = 1 - band;
  const Span along = turned ? fieldX : fieldZ, across = turned ? fieldZ : fieldX;
  const Span wantAlong = turned ? x : z, wantAcross = turned ? z : x;
  const float whole = std::max(along.half() / open, across.half() / ratio);
  const float need = std::max(wantAlong.half() / open, wantAcross.half() / ratio);
  const float size = std::clamp(need, whole * minZoom, whole);

  // The zoom first; the place follows at the size now shown, and is held inside the field at it
  // every frame, so a view still settling never shows past the walls below the band.
  const float k = mathf::Clamp01(Time::deltaTime() * smooth);
  cam->orthographicSize += (size - cam->orthographicSize) * k;
  const float now = cam->orthographicSize;
  const float halfAlong = now * open, halfAcross = now * ratio;
  const Vector3 lift = cam->view().up * (now * band);
  const Vector3 at = transform().position(), middle = at - lift;
  auto follow = [k](float from, float want, float half, Span field) {
    const float goal = Clamped(want, half, field);
    return Clamped(from + (goal - from) * k, half, field);
  };
  const float alongAt = follow(turned ? middle.x : middle.z, wantAlong.centre(), halfAlong, along);
  const float acrossAt = follow(turned ? middle.z : middle.x, wantAcross.centre(), halfAcross, across);
  const Vector3 next = turned ? Vector3{alongAt, 0, acrossAt} : Vector3{acrossAt, 0, alongAt};
  transform().SetPosition({next.x + lift.x, at.y, next.z + lift.z});
}

}  // namespace klonkaro

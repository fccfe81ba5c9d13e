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
  // along the height.
  const float aspect = cam->aspect();
  const bool turned = CameraBorder::isRotated;
  const Span along = turned ? fieldX : fieldZ, across = turned ? fieldZ : fieldX;
  const float whole = std::min(along.half(), across.half() / aspect);
  const float need = turned ? std::max(x.half(), z.half() / aspect) : std::max(z.half(), x.half() / aspect);
  const float size = std::clamp(need, whole * minZoom, whole);
  const float halfX = turned ? size : size * aspect, halfZ = turned ? size * aspect : size;

  const float k = mathf::Clamp01(Time::deltaTime() * smooth);
  cam->orthographicSize += (size - cam->orthographicSize) * k;
  const Vector3 at = transform().position();
  const float cx = Clamped(x.centre(), halfX, fieldX), cz = Clamped(z.centre(), halfZ, fieldZ);
  transform().SetPosition({at.x + (cx - at.x) * k, at.y, at.z + (cz - at.z) * k});
}

}  // namespace klonkaro

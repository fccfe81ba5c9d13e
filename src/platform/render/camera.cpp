#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(Camera);

Camera* Camera::main() {
  return World::exists() ? World::current().Service<RenderService>().mainCamera() : nullptr;
}

void Camera::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("orthographicSize", orthographicSize);
  v.Field("backgroundColor", backgroundColor);
}

void Camera::OnEnable() {
  world().Service<RenderService>().AddCamera(*this);
}

void Camera::OnDisable() {
  world().Service<RenderService>().RemoveCamera(*this);
}

RenderService& Camera::service() const {
  if (!service_) service_ = &world().Service<RenderService>();
  return *service_;
}

int Camera::pixelWidth() const {
  return service().screenWidth();
}

int Camera::pixelHeight() const {
  return service().screenHeight();
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

float Camera::pixelsPerUnit() const {
  // A size from content or an animation may be anything; projection stays finite.
  float size = std::isfinite(orthographicSize) ? std::max(orthographicSize, 1e-4f) : 1e-4f;
  return static_cast<float>(pixelHeight()) / (2.0f * size);
}

CameraView Camera::view() const {
  CameraView v;
  Vector3 r = transform().right();
  v.right = Vector3(r.x, 0, r.z).normalized();
  if (v.right == Vector3::zero()) v.right = Vector3::right();
  // A quarter turn of the right axis about +y, seen from above (left-handed).
  v.up = {-v.right.z, 0, v.right.x};
  v.position = transform().position();
  v.pixelsPerUnit = pixelsPerUnit();
  v.width = static_cast<float>(pixelWidth());
  v.height = static_cast<float>(pixelHeight());
  return v;
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
  Vector3 d = world - position;
  return {width * 0.5f + Vector3::Dot(d, right) * pixelsPerUnit,
          height * 0.5f + Vector3::Dot(d, up) * pixelsPerUnit, position.y - world.y};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 p = position + right * ((screen.x - width * 0.5f) / pixelsPerUnit) +
              up * ((screen.y - height * 0.5f) / pixelsPerUnit);
  p.y = position.y - screen.z;
  return p;
}

Vector2 CameraView::WorldToPixel(Vector3 world) const {
  Vector3 d = world - position;
  return {width * 0.5f + Vector3::Dot(d, right) * pixelsPerUnit,
          height * 0.5f - Vector3::Dot(d, up) * pixelsPerUnit};
}

Vector2 CameraView::PixelDirection(Vector3 worldDirection, Vector2 fallback) const {
  Vector2 d = Vector2(Vector3::Dot(worldDirection, right), -Vector3::Dot(worldDirection, up)).normalized();
  return d == Vector2::zero() ? fallback : d;
}

}  // namespace klonkaro

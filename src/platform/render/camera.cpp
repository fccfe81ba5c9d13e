#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(Camera);

Camera* Camera::main() { return World::exists() ? World::current().Service<RenderService>().mainCamera() : nullptr; }

void Camera::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("orthographicSize", orthographicSize);
  v.Field("backgroundColor", backgroundColor);
}

void Camera::OnEnable() { world().Service<RenderService>().AddCamera(*this); }

void Camera::OnDisable() { world().Service<RenderService>().RemoveCamera(*this); }

int Camera::pixelWidth() const { return world().Service<RenderService>().screenWidth(); }

int Camera::pixelHeight() const { return world().Service<RenderService>().screenHeight(); }

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::pixelsPerUnit() const {
  return static_cast<float>(pixelHeight()) / (2.0f * std::max(orthographicSize, 1e-4f));
}

void Camera::Axes(Vector3& right, Vector3& up) const {
  Vector3 r = transform().right();
  right = Vector3(r.x, 0, r.z).normalized();
  if (right == Vector3::zero()) right = Vector3::right();
  // A quarter turn of the right axis about +y, seen from above (left-handed).
  up = {-right.z, 0, right.x};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 right, up;
  Axes(right, up);
  Vector3 cam = transform().position();
  Vector3 d = world - cam;
  float ppu = pixelsPerUnit();
  return {pixelWidth() * 0.5f + Vector3::Dot(d, right) * ppu, pixelHeight() * 0.5f + Vector3::Dot(d, up) * ppu,
          cam.y - world.y};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 right, up;
  Axes(right, up);
  Vector3 cam = transform().position();
  float ppu = pixelsPerUnit();
  Vector3 p = cam + right * ((screen.x - pixelWidth() * 0.5f) / ppu) + up * ((screen.y - pixelHeight() * 0.5f) / ppu);
  p.y = cam.y - screen.z;
  return p;
}

Vector2 Camera::WorldToPixel(Vector3 world) const {
  Vector3 s = WorldToScreenPoint(world);
  return {s.x, pixelHeight() - s.y};
}

Vector2 Camera::PixelDirection(Vector3 worldDirection, Vector2 fallback) const {
  Vector3 right, up;
  Axes(right, up);
  Vector2 d = Vector2(Vector3::Dot(worldDirection, right), -Vector3::Dot(worldDirection, up)).normalized();
  return d == Vector2::zero() ? fallback : d;
}

}  // namespace klonkaro

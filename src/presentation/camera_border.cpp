#include "presentation/camera_border.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CameraBorder);

void CameraBorder::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("originRatio", originRatio);
  v.Field("changeRatio", changeRatio);
  v.Field("topBorder", topBorder);
  v.Field("rightBorder", rightBorder);
  v.Field("downBorder", downBorder);
  v.Field("leftBorder", leftBorder);
  v.Field("orthoCamera", orthoCamera);
  v.Field("camRot", camRot);
  v.Field("ignoreRotation", ignoreRotation);
}

void CameraBorder::Awake() {
  current.Set(*this);
}

void CameraBorder::ReadScreen(int& width, int& height) const {
  auto& render = world().Service<RenderService>();
  width = render.screenWidth();
  height = render.screenHeight();
}

void CameraBorder::Start() {
  ReadScreen(screenWidth_, screenHeight_);
  if (orthoCamera) {
    orthoSize_ = orthoCamera->orthographicSize;
    centre_ = orthoCamera->transform().position();
  }
  if (Transform* rig = Rig()) rigStart_ = rig->position();
  started_ = true;
  FitScreen();
}

void CameraBorder::Update() {
  int w, h;
  ReadScreen(w, h);
  if (w == screenWidth_ && h == screenHeight_) return;
  screenWidth_ = w;
  screenHeight_ = h;
  FitScreen();
  Log::Info(std::string("Screen size changed! ") + (isRotated ? "True" : "False"));
}

void CameraBorder::SetHudBand(float pixels) {
  if (!std::isfinite(pixels)) pixels = 0;
  pixels = std::max(pixels, 0.0f);
  // Half a pixel is layout rounding, not a move of the HUD: no refit, which would snap the view.
  if (std::abs(pixels - bandPixels_) < 0.5f) return;
  bandPixels_ = pixels;
  if (started_) FitScreen();
}

float CameraBorder::bandShare() const {
  if (screenHeight_ <= 0) return 0;
  return std::clamp(bandPixels_ / float(screenHeight_), 0.0f, kMaxBandShare);
}

Transform* CameraBorder::Rig() const {
  if (camRot) return camRot.get();
  return orthoCamera ? &orthoCamera->transform() : nullptr;
}

// From the camera's first size and place, not its current ones: a framer moves and zooms it in play.
void CameraBorder::FitScreen() {
  if (orthoCamera) {
    float ratio = screenHeight_ > 0 ? float(screenWidth_) / float(screenHeight_) : originRatio;
    float widen = changeRatio && ratio < originRatio ? originRatio / ratio : 1.0f;
    orthoCamera->orthographicSize = orthoSize_ * widen;
  }
  PlaceBorders();
  ApplyOrientation();
  ClearBand();
}

// The walls filled the whole screen; shown at 1 - share of the size, they fill the part below the
// band once the camera rises by half the band, in world units along the screen's up.
void CameraBorder::ClearBand() {
  if (!orthoCamera) return;
  const float share = bandShare();
  orthoCamera->orthographicSize /= 1 - share;
  Transform* rig = Rig();
  if (!rig) return;
  const Vector3 up = orthoCamera->view().up;
  rig->SetPosition(rigStart_ + up * (orthoCamera->orthographicSize * share));
}

void CameraBorder::PlaceBorders() {
  if (!orthoCamera || screenWidth_ <= 0 || screenHeight_ <= 0) return;
  float w = float(screenWidth_), h = float(screenHeight_);
  if (!ignoreRotation && h >= w) std::swap(w, h);
  float a = orthoCamera->orthographicSize;
  float d = w / h * a;
  const Vector3& c = centre_;
  auto place = [](const Ref<Transform>& border, Vector3 p) {
    if (border) border->SetPosition(p);
  };
  place(topBorder, {c.x, 0, c.z + a});
  place(downBorder, {c.x, 0, c.z - a});
  place(rightBorder, {c.x + d, 0, c.z});
  place(leftBorder, {c.x - d, 0, c.z});
}

void CameraBorder::ApplyOrientation() {
  if (ignoreRotation) return;
  isRotated = screenWidth_ < screenHeight_;
  if (camRot) {
    Vector3 e = camRot->localEulerAngles();
    camRot->SetLocalEulerAngles({e.x, isRotated ? -90.0f : 0.0f, e.z});
  }
  if (orthoCamera) {
    float k = isRotated ? float(screenHeight_) / float(screenWidth_) : 1.0f;
    orthoCamera->orthographicSize = orthoSize_ * k;
  }
}

}  // namespace klonkaro

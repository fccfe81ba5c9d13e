#pragma once
// Orthographic camera looking straight down (-y) on the x-z plane. orthographicSize is half the
// view's height in world units; the width follows the screen's aspect. The camera's turn about
// the vertical axis turns the view: its local x axis, laid flat, is the screen's right (so a
// camera pitched 90 degrees down and an unrotated one both show +x right and +z up).
//
// Screen points follow the usual engine convention: pixels from the bottom-left corner, y up, and
// z the distance below the camera. Drawing uses WorldToPixel: from the top-left, y down.

#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/engine/component.h"

namespace klonkaro {

class RenderService;

// A camera's projection at one moment; drawing takes one per frame and projects every point
// through it.
struct CameraView {
  Vector3 position;
  Vector3 right;  // screen right and up, as world directions on the ground
  Vector3 up;
  float pixelsPerUnit = 1;
  float width = 1, height = 1;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector2 WorldToPixel(Vector3 world) const;
  // A world direction laid on the ground, as a unit direction on screen in drawing pixels
  // (y down); `fallback` when it has no length on the ground.
  Vector2 PixelDirection(Vector3 worldDirection, Vector2 fallback = {1, 0}) const;
};

class Camera final : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The world's main camera (see RenderService::mainCamera); null when none is enabled.
  static Camera* main();

  CameraView view() const;
  Vector3 WorldToScreenPoint(Vector3 world) const { return view().WorldToScreenPoint(world); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorldPoint(screen); }
  Vector2 WorldToPixel(Vector3 world) const { return view().WorldToPixel(world); }
  Vector2 PixelDirection(Vector3 worldDirection, Vector2 fallback = {1, 0}) const {
    return view().PixelDirection(worldDirection, fallback);
  }
  // Pixels per world unit (at least a tiny positive size keeps this finite).
  float pixelsPerUnit() const;
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  void Reflect(Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderService& service() const;

  mutable RenderService* service_ = nullptr;  // the world's, which outlives its components
};

}  // namespace klonkaro

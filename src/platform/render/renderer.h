#pragma once
// Base of every component that draws into the world: it is drawn while active and enabled, at its
// sortingOrder (lower first). Enabling registers it with the world's RenderService, disabling
// removes it, so switching drawing off is SetEnabled(false).

#include "platform/engine/component.h"
#include "platform/render/camera.h"

namespace klonkaro {

class RenderService;
class ShapePainter;

// What a renderer draws with this frame.
struct DrawContext {
  const CameraView& view;  // the main camera's
  ShapePainter& painter;
  RenderService& service;
};

class Renderer : public Component {
 public:
  int sortingOrder = 0;

  // Adds this frame's geometry in pixels (through view.WorldToPixel) at sortingOrder.
  virtual void Render(const DrawContext& context) = 0;

  void Reflect(Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace klonkaro

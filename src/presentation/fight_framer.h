#pragma once
// Frames the fight: moves the camera rig over the fighters (CameraTarget) and zooms so they fill
// the screen below the HUD's band with a margin, never showing more than the whole play area
// CameraBorder placed, nor zooming closer than minZoom of it. Works in either orientation of the
// view.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class Camera;

class FightFramer final : public Component {
 public:
  Ref<Camera> cam;
  float margin = 2.5f;   // world units kept around the fighters
  float minZoom = 0.7f;  // the closest view, as a fraction of the whole play area's
  float smooth = 3;

  void Reflect(Visitor& v) override;
  void LateUpdate() override;
};

}  // namespace klonkaro

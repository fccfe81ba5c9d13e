#pragma once
// Frames the play area with four border objects and, on a screen taller than wide, turns the
// camera rig a quarter turn so the long side of the arena runs along the long side of the screen.
// Both follow every change of the screen: a resized window or a turned phone moves the walls too.

#include "platform/core/vector3.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "session/current.h"
#include "session/session.h"

namespace klonkaro {

class Camera;

class CameraBorder final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    bool isRotated = false;
  };

 public:
  static inline bool& isRotated = Session::Of<Kept>().isRotated;
  static inline Current<CameraBorder> current;

  float originRatio = 1.3333334f;
  bool changeRatio = false;
  Ref<Transform> topBorder, rightBorder, downBorder, leftBorder;
  Ref<Camera> orthoCamera;
  Ref<Transform> camRot;
  bool ignoreRotation = false;

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ReadScreen(int& width, int& height) const;
  void FitScreen();
  void PlaceBorders();
  void ApplyOrientation();

  int screenWidth_ = 0;
  int screenHeight_ = 0;
  float orthoSize_ = 0;
  Vector3 centre_;  // the camera's place when first started: the middle of the play area
};

}  // namespace klonkaro

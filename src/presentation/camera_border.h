#pragma once
// Frames the play area with four border objects and, on a screen taller than wide, turns the
// camera rig a quarter turn so the long side of the arena runs along the long side of the screen.
// Both follow every change of the screen: a resized window or a turned phone moves the walls too.
// The HUD's band at the top of the screen is not play area: the camera zooms out and lifts so the
// walls, which keep their place in the world, fit whole in the part of the screen below it.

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

  // The band never takes more than this share of the screen's height, so a stray rect cannot
  // squeeze the play area to nothing.
  static constexpr float kMaxBandShare = 0.5f;

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Pixels from the screen's top that the HUD covers; refits the view when they change.
  void SetHudBand(float pixels);
  // That band as a share of the screen's height, 0 to kMaxBandShare.
  float bandShare() const;

 private:
  void ReadScreen(int& width, int& height) const;
  void FitScreen();
  void PlaceBorders();
  void ApplyOrientation();
  void ClearBand();
  Transform* Rig() const;

  int screenWidth_ = 0;
  int screenHeight_ = 0;
  float orthoSize_ = 0;
  Vector3 centre_;  // the camera's place when first started: the middle of the play area
  Vector3 rigStart_;
  float bandPixels_ = 0;
  bool started_ = false;
};

}  // namespace klonkaro

#pragma once
// Throws a starburst of coloured dashes from a contact point: short ones for scenery, a larger
// burst for a fighter or the ball. One per scene, reached through Instance.

#include "platform/core/color.h"
#include "platform/core/vector3.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "session/current.h"

namespace klonkaro {

class LineRenderer;

class FxGen final : public Component {
 public:
  static inline Current<FxGen> Instance;

  // The dash template, with a LineMover driving `lineSample`.
  Ref<GameObject> fxSample;
  Ref<GameObject> trailSample;
  Ref<LineRenderer> lineSample;

  void ShowHit(Vector3 pos, Color color);
  void ShowActorHit(Vector3 pos, Color color);
  void ShowBallHit(Vector3 pos, Color color) { ShowActorHit(pos, color); }

  void Reflect(Visitor& v) override;
  void Awake() override;

 private:
  struct Burst {
    int dashes;
    float startOffset, maxDistance, speed, length, angleOffset;
  };
  void LineBurst(Vector3 pos, Color color, const Burst& burst);
  Routine DestroyLater(Ref<GameObject> copy);
};

}  // namespace klonkaro

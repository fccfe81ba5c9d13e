#pragma once
// Scales its object uniformly with the screen's shape: minScale on a screen as narrow as
// minAspect (width / height) or narrower, maxScale from maxAspect on, linear between.

#include "platform/engine/component.h"

namespace klonkaro {

class ScreenRatioScaler final : public Component {
 public:
  float minAspect = 0.5f;
  float maxAspect = 1.7777778f;
  float minScale = 1;
  float maxScale = 2;

  float ScaleFor(float aspect) const;

  void Reflect(Visitor& v) override;
  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};

}  // namespace klonkaro

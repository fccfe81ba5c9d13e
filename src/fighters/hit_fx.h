#pragma once
// A hand's particle trail, tinted once in the hand's colour.

#include "platform/core/color.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ParticleSystem;

class HitFX final : public Component {
 public:
  Ref<ParticleSystem> trailedParticles;
  Ref<ParticleSystem> childParticles;

  void SetColor(Color color);

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro

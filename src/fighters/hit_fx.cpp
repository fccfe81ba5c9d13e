/*
 * Gives both particle systems the same start colour, skipping either one that is not set, so a
 * hand may have one, both or neither.
 */
#include "fighters/hit_fx.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/render/particle_system.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(HitFX);

void HitFX::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("trailedParticles", trailedParticles);
  v.Field("childParticles", childParticles);
}

void HitFX::SetColor(Color color) {
  if (trailedParticles) trailedParticles->startColor = color;
  if (childParticles) childParticles->startColor = color;
}

}  // namespace klonkaro

/*
 * Shows the variant whose index equals LastVariant, and draws that number only while it is
 * negative.
 */
#include "presentation/stage_floor_selector.h"

#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(StageFloorSelector);

void StageFloorSelector::Reflect(Visitor& v) {
  v.Field("variants", variants);
}

void StageFloorSelector::Start() {
  const int n = static_cast<int>(variants.size());
  // The upper end is exclusive: with 3 variants the draw gives 0 to 3, and 3 matches no index,
  // which hides them all.
  if (LastVariant < 0) LastVariant = Random::Range(0, n + 1);
  for (int i = 0; i < n; ++i)
    if (variants[static_cast<size_t>(i)]) variants[static_cast<size_t>(i)]->SetActive(i == LastVariant);
}

}  // namespace klonkaro

/*
 * Plays a randomly chosen clip as a one-shot on the source.
 */
#include "feedback/sfx.h"

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SFX);

void SFX::Reflect(Visitor& v) {
  v.Field("clips", clips);
  v.Field("source", source);
}

int SFX::Play() {
  if (clips.empty() || !source) return -1;
  // Relies on Range leaving out its upper bound: 3 clips must give 0, 1 or 2.
  int index = Random::Range(0, static_cast<int>(clips.size()));
  source->PlayOneShot(clips[static_cast<size_t>(index)]);
  return index;
}

}  // namespace klonkaro

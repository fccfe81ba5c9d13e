#pragma once
// Renders the game's sounds from parameters (assets/sounds.json), so no sound files ship:
//
//   { "sounds": { "coin": { "volume": 0.7, "layers": [
//       { "wave": "square", "frequency": 988, "duration": 0.08, "lowpass": 5000 },
//       { "wave": "square", "start": 0.07, "frequency": 1319, "duration": 0.3, "decay": 0.1 } ] } } }
//
// A sound is the sum of its layers, as long as its last layer lasts. A layer:
//   wave       sine, square, triangle, saw or noise
//   start      seconds into the sound (0)
//   duration   seconds, above 0 and at most 5
//   frequency  Hz, or [from, to] for an exponential sweep over the layer (not for noise)
//   volume     0..1 (1)
//   attack     seconds of linear rise (0.002)
//   decay      time constant in seconds of the exponential fall after the attack (none: flat)
//   release    seconds of linear fade at the end, against clicks (0.005)
//   lowpass    one-pole low-pass cutoff in Hz, or [from, to] swept like frequency (none)
// The sound's "volume" (1) scales the sum, which is then clamped to -1..1. Noise is seeded by the
// sound's name and layer, so every start renders the same samples.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace klonkaro {

class SoundSynth {
 public:
  // Every sound of the text, by name, at sampleRate. Throws ContentError naming the file, the
  // sound, the layer and the field.
  static std::map<std::string, std::shared_ptr<AudioClip>> Render(std::string_view json,
                                                                  std::string_view file, int sampleRate);
};

}  // namespace klonkaro

#pragma once
// One of several sounds, picked at random, played over whatever its source is already playing.

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace klonkaro {

class AudioSource;

class SFX final : public Component {
 public:
  std::vector<std::string> clips;  // sound names of assets/sounds.json
  Ref<AudioSource> source;

  // The index of the clip played, or -1 when none was (no clips, no source).
  int Play();

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro

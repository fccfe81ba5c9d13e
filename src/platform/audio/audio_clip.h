#pragma once
// A sound as mono float samples in -1..1.

#include <string>
#include <vector>

namespace klonkaro {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;

  float length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0;
  }
};

}  // namespace klonkaro

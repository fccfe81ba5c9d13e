#pragma once
// The game's name on the title: pressing it squashes it, and it springs back with a sound and a
// light haptic tap.

#include "platform/engine/component.h"

namespace klonkaro {

class AudioSource;

class PressableTitle final : public Component {
 public:
  Ref<AudioSource> sfx;

  void Reflect(Visitor& v) override;
  void OnPointerDown(const PointerEventData& data) override;
};

}  // namespace klonkaro

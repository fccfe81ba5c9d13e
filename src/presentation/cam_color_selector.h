#pragma once
// Gives the camera one of a few background colours at random (or leaves its own), and keeps that
// pick across restarts: the choice is process-wide until a new arena match resets it to -1. A
// chosen colour also recolours the background's pattern sprites.

#include <vector>

#include "platform/core/color.h"
#include "platform/engine/component.h"
#include "session/session.h"

namespace klonkaro {

class SpriteRenderer;

class CamColorSelector final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    int LastVariant = -1;
  };

 public:
  static inline int& LastVariant =
      Session::Of<Kept>().LastVariant;  // -1: not chosen yet; the number of variants: scene colour

  std::vector<Color> variants;
  std::vector<Ref<SpriteRenderer>> patterns;
  Color alternatePatternColor = Color::white();

  void Reflect(Visitor& v) override;
  void Start() override;
};

}  // namespace klonkaro

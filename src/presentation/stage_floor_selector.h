#pragma once
// Picks one of a stage's floor variants (or none of them) at random, and keeps that pick across
// restarts: the choice is process-wide until a new arena match resets it to -1.

#include <vector>

#include "platform/engine/component.h"
#include "session/session.h"

namespace klonkaro {

class StageFloorSelector final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    int LastVariant = -1;
  };

 public:
  static inline int& LastVariant =
      Session::Of<Kept>().LastVariant;  // -1: not chosen yet; the number of variants: none shown

  std::vector<Ref<GameObject>> variants;

  void Reflect(Visitor& v) override;
  void Start() override;
};

}  // namespace klonkaro

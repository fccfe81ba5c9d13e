#pragma once
// Points a fighter's chase and aim at the nearest living fighter of another team, looked up again
// every `interval` game seconds: the copy skill's minions fight the waves instead of following the
// player they were copied from.

#include "platform/engine/component.h"

namespace klonkaro {

class NearestEnemyTargeter final : public Component {
 public:
  float interval = 0.3f;

  void Start() override;
  void Reflect(Visitor& v) override;

 private:
  Routine Retarget();
};

}  // namespace klonkaro

#pragma once
// A coin dropped by a fallen enemy: it pops in, flies to the player once inside the player's
// pickup radius (and keeps flying), and on touching a fighter that can move adds its value to the
// coins collected in this run, paid at the run's end.

#include "platform/engine/component.h"

namespace klonkaro {

class ObtainableCurrency final : public Component {
 public:
  float speed = 1;  // scene units per game second
  int value = 1;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void Reflect(Visitor& v) override;

 private:
  bool isObtained_ = false;
  bool isMagneted_ = false;
};

}  // namespace klonkaro

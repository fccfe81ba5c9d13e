#pragma once
// A team number and a threshold for things that can be struck.

#include <cstdint>

#include "platform/engine/component.h"

namespace klonkaro {

class Hittable final : public Component {
 public:
  int team = 0;
  double threshold = 0;

  bool SameTeam(const Hittable& other) const { return team == other.team; }
  bool SameTeam(int otherTeam) const { return team == otherTeam; }

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro

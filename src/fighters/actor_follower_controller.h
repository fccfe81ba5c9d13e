#pragma once
// Switches every follower of a fighter (its hands) to one of their poses.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class Follower;

class ActorFollowerController final : public Component {
 public:
  std::vector<Ref<Follower>> follower;

  void SetIndex(int index);
  void SetIndex(int index, bool useClamp);

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro

#pragma once
// Makes a knocked-out fighter shrink away and leaves its replacement object in its place.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ActorBody;
class LineRenderer;
class Rigidbody;

class DisappearableActor final : public Component {
 public:
  Ref<GameObject> spawnOnDeath;

  void DoFade();

  void Reflect(Visitor& v) override;
  void Start() override;

 private:
  Routine Vanish();

  std::vector<Ref<Rigidbody>> rbs_;
  std::vector<Ref<LineRenderer>> lines_;
  Ref<ActorBody> actorBody_;
  Subscription noHealth_;
};

}  // namespace klonkaro

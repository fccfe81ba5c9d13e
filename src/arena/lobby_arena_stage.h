#pragma once
// The referee of a bout in the lobby scene's arena view: when a knockout leaves one team standing,
// that team scores on the lobby's table and, after a short slow motion, the next bout loads; the
// point that wins the match starts a new match of the same teams a little later.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class ActorBody;

class LobbyArenaStage final : public Component {
 public:
  float finalSlomoDuration = 1;  // real seconds of slow motion after each knockout
  float nextBoutDelay = 1.5f;    // real seconds after the slow motion
  float newMatchDelay = 2.5f;    // the same after the winning point

  void Reflect(Visitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void HandleKnockout();
  void AfterKnockout(bool matchWon);

  std::vector<Ref<ActorBody>> actors_;
  bool decided_ = false;
  Subscription onCreated_;
  std::vector<Subscription> noHealth_;
};

}  // namespace klonkaro

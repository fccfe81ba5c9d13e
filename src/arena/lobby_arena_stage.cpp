/*
 * Runs one bout per scene load: it gathers the fighters as they wake, watches each for running out
 * of health, and settles the bout once a single team is left. From there control passes through
 * callbacks, first the slow motion and then a delay, to either a reload of the scene or a new
 * match. Without a TimeManager both steps follow at once.
 */
#include "arena/lobby_arena_stage.h"

#include <algorithm>

#include "arena/arena_manager.h"
#include "arena/score_manager.h"
#include "fighters/actor_body.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "session/game.h"
#include "session/time_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LobbyArenaStage);

void LobbyArenaStage::Reflect(Visitor& v) {
  v.Field("finalSlomoDuration", finalSlomoDuration);
  v.Field("nextBoutDelay", nextBoutDelay);
  v.Field("newMatchDelay", newMatchDelay);
}

void LobbyArenaStage::Awake() {
  // The arena view's fighters are created when it starts; they register as they wake.
  onCreated_ = ActorBody::OnCreated.Subscribe([this](ActorBody& body) {
    actors_.emplace_back(&body);
    noHealth_.push_back(body.NoHealth.Subscribe([this](ActorBody&) { HandleKnockout(); }));
  });
}

void LobbyArenaStage::OnDestroy() {
  onCreated_.Reset();
  noHealth_.clear();
}

void LobbyArenaStage::HandleKnockout() {
  std::vector<int> standing;
  // Lists each team with a living fighter once: two survivors of team 1 give {1} and end the bout,
  // while survivors of teams 1 and 3 let it go on.
  for (const Ref<ActorBody>& actor : actors_)
    if (actor && actor->health > 0 &&
        std::find(standing.begin(), standing.end(), actor->team) == standing.end())
      standing.push_back(actor->team);
  // decided_ stops a further knockout during the slow motion from scoring a second point.
  if (decided_ || standing.size() != 1) return;
  decided_ = true;
  bool matchWon = false;
  if (ScoreManager* score = ScoreManager::current.get()) {
    score->HandleScore(standing.front());
    // Asked after HandleScore, so that the new point counts.
    matchWon = score->IsWinner(standing.front());
  }
  // The callbacks hold a Ref rather than this, so they can tell when the stage has gone before
  // they run.
  Ref<LobbyArenaStage> self = this;
  auto after = [self, matchWon] {
    if (self) self->AfterKnockout(matchWon);
  };
  if (TimeManager* time = Game::time.get()) {
    time->DoSlomo(finalSlomoDuration, 0.1f, after);
  } else {
    after();
  }
}

void LobbyArenaStage::AfterKnockout(bool matchWon) {
  Ref<LobbyArenaStage> self = this;
  auto next = [self, matchWon] {
    if (!self) return;
    if (matchWon) {
      if (ArenaManager* manager = ArenaManager::current.get()) manager->StartNew();
    } else {
      self->world().LoadScene(self->world().sceneName());
    }
  };
  if (TimeManager* time = Game::time.get()) {
    time->DelayCall(matchWon ? newMatchDelay : nextBoutDelay, next);
  } else {
    next();
  }
}

}  // namespace klonkaro

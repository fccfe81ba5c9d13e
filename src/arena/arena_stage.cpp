/*
 * Runs a bout from the first fighter's creation to the reload or the result screen. Awake
 * subscribes to body creation, and AddActor then listens for each body losing its health. A
 * knockout goes through HandleKnockout, which scores it and packs the verdict into an Outcome;
 * that value travels by copy through the delayed calls to AfterSlomo, NextStep and, for a won
 * match, Finish. Missing managers are tolerated: without a time manager the delayed steps run at
 * once.
 */
#include "arena/arena_stage.h"

#include <algorithm>
#include <string>

#include "arena/arena_result_ui.h"
#include "arena/arena_rules.h"
#include "arena/arena_spawner.h"
#include "arena/arena_title_ui.h"
#include "arena/league_manager.h"
#include "arena/score_manager.h"
#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "input/input_item.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "session/time_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaStage);

void ArenaStage::Reflect(Visitor& v) {
  v.Field("finalSlomoDuration", finalSlomoDuration);
  v.Field("_isEnd", isEnd_);
}

void ArenaStage::Awake() {
  current.Set(*this);
  // The spawner creates the fighters when it starts; they register as they wake.
  onCreated_ = ActorBody::OnCreated.Subscribe([this](ActorBody& body) { AddActor(body); });
}

// The win subscription has to exist before play begins, because isEnd_ is what keeps Update from
// reloading a finished match.
void ArenaStage::Start() {
  onTeamWin_ = ScoreManager::OnTeamWin.Subscribe([this](int) { isEnd_ = true; });
  ArenaTitleUI* title = ArenaTitleUI::current.get();
  // Later bouts of a match under way start at once.
  if (ScoreManager::HasScore() || !title) {
    StartPlay();
    return;
  }
  // Holds the arena still behind the title; StartPlay, called by the title's button, sets the
  // speed again.
  if (TimeManager* time = Game::time.get()) time->SetTimeScale(0);
  title->Show();
}

void ArenaStage::OnDestroy() {
  // The handlers capture a bare this, so the subscriptions are let go together with the stage.
  onCreated_.Reset();
  onTeamWin_.Reset();
  noHealth_.clear();
}

void ArenaStage::AddActor(ActorBody& body) {
  actors.emplace_back(&body);
  noHealth_.push_back(body.NoHealth.Subscribe([this](ActorBody& b) { HandleKnockout(b); }));
}

void ArenaStage::StartPlay() {
  const float timeScale = ArenaRules::Get().timeScale;
  if (TimeManager* time = Game::time.get()) time->SetTimeScale(timeScale);
  if (GameShell* shell = GameShell::current.get()) shell->SetFixed(timeScale);
}

// Collects the distinct teams that still have health: living fighters of teams 0, 0 and 1 give {0,
// 1} and nothing is decided, while {1} makes team 1 the winner. Teams are read here, at the
// knockout, not when the body registers.
void ArenaStage::HandleKnockout(ActorBody& body) {
  std::vector<int> standing;
  for (const Ref<ActorBody>& actor : actors)
    if (actor && actor->health > 0 &&
        std::find(standing.begin(), standing.end(), actor->team) == standing.end())
      standing.push_back(actor->team);
  // Two teams standing: the bout goes on. None: an earlier knockout decided it already.
  if (standing.size() != 1) return;

  Outcome outcome{standing.front()};
  const auto& players = ArenaSpawner::players;
  if (ScoreManager* score = Game::arenaScore.get()) {
    const bool betweenPeople = players.size() > 1 && players[1].isPlayer;
    // The point must be added before the loop asks for a winner, or the deciding point would go
    // unnoticed and the match would continue.
    score->HandleScore(outcome.winnerTeam);
    for (int t = 0; t < static_cast<int>(players.size()); ++t) {
      if (!score->IsWinner(t)) continue;
      outcome.isFinal = true;
      // Team 0 is the player's side against a CPU, so a win shows 2 and a CPU victory shows -1.
      if (!betweenPeople) outcome.leagueScoreDiff = t == 0 ? GetWinScore() : GetLoseScore();
      break;
    }
  }
  // The callback can come after a scene reload, so it holds references that are tested before use
  // instead of bare pointers.
  Ref<ArenaStage> self = this;
  Ref<ActorBody> knockedOut = &body;
  auto after = [self, knockedOut, outcome] {
    if (self) self->AfterSlomo(knockedOut, outcome);
  };
  if (TimeManager* time = Game::time.get()) {
    time->DoSlomo(finalSlomoDuration, 0.1f, after);
  } else {
    after();
  }
}

void ArenaStage::AfterSlomo(const Ref<ActorBody>& knockedOut, Outcome outcome) {
  ActorController* controller = knockedOut ? knockedOut->GetComponentInParent<ActorController>() : nullptr;
  // Only a bout that leaves the match open can wait for a person. A final outcome, or a loser
  // without a movement input, takes the timed path below.
  if (!outcome.isFinal && controller && controller->playerInput && controller->playerInput->moving) {
    inputToContinue_ = controller->playerInput->moving;  // the person who lost starts the next bout
    return;
  }
  Ref<ArenaStage> self = this;
  auto next = [self, outcome] {
    if (self) self->NextStep(outcome);
  };
  if (TimeManager* time = Game::time.get()) {
    time->DelayCall(outcome.isFinal ? 2.5f : 1.5f, next);
  } else {
    next();
  }
}

void ArenaStage::NextStep(Outcome outcome) {
  if (outcome.isFinal) {
    Finish(outcome);
  } else if (GameShell* shell = GameShell::current.get()) {
    shell->RestartScene();
  }
}

void ArenaStage::Finish(Outcome outcome) {
  const auto& players = ArenaSpawner::players;
  // A match is two sides: a winner of another team has no opposite to take the loss.
  const int winner = outcome.winnerTeam;
  // The loser is found as 1 - winner, so 0 gives 1 and 1 gives 0; this works only for those two
  // teams.
  if ((winner == 0 || winner == 1) && players.size() >= 2) {
    if (LeagueManager* league = Game::league.get())
      league->HandleResult(players[static_cast<size_t>(winner)], players[static_cast<size_t>(1 - winner)],
                           GetWinScore(), GetLoseScore());
  } else {
    Log::Error("an arena match ended with team " + std::to_string(winner) + " of " +
               std::to_string(players.size()) + " match players; the league is left as it is");
  }
  if (ArenaResultUI* result = ArenaResultUI::current.get()) result->Show(winner, outcome.leagueScoreDiff);
  if (TimeManager* time = Game::time.get()) time->SetTimeScale(0);
}

void ArenaStage::Update() {
  if (isEnd_ || reloading_ || !inputToContinue_ || inputToContinue_->direction.magnitude() <= 0) return;
  // Update may run again before the reload takes effect; the flag keeps a held stick from asking
  // for it twice.
  reloading_ = true;
  if (GameShell* shell = GameShell::current.get()) shell->RestartScene();
}

}  // namespace klonkaro

/*
 * Watches the fighters under one level object and decides when the fight is won or lost. Start
 * subscribes to each enabled body, and a body that runs out of health leads through HandleNoHealth
 * to SetState. SetState announces the end and then has the level pack record and show the result.
 * PauseBodies is separate and freezes the level's rigidbodies for a while.
 */
#include "campaign/level_stage.h"

#include <algorithm>

#include "campaign/level_pack.h"
#include "fighters/actor_body.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/physics/rigidbody.h"
#include "session/game.h"
#include "session/routing_state.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LevelStage);

namespace {
const char* StateName(LevelStage::State state) {
  switch (state) {
    case LevelStage::State::Undefined:
      return "Undefined";
    case LevelStage::State::Preparing:
      return "Preparing";
    case LevelStage::State::Fight:
      return "Fight";
    case LevelStage::State::PlayerDead:
      return "PlayerDead";
    case LevelStage::State::EnemiesDead:
      return "EnemiesDead";
  }
  return "Undefined";
}
}  // namespace

void LevelStage::Reflect(Visitor& v) {
  v.Field("player", player_);
  v.Field("currentState", currentState_);
}

void LevelStage::Start() {
  for (ActorBody* body : gameObject().GetComponentsInChildren<ActorBody>()) {
    // A body that is disabled now is never watched, so it cannot hold up a win later.
    if (!body->enabled()) continue;
    bodies_.emplace_back(body);
    noHealth_.push_back(body->NoHealth.Subscribe([this](ActorBody& b) { HandleNoHealth(b); }));
  }
}

void LevelStage::OnDestroy() {
  // The handlers capture this, so their subscriptions end with the stage.
  noHealth_.clear();
}

void LevelStage::HandleNoHealth(ActorBody& actorBody) {
  Log::Info("dead " + actorBody.gameObject().name() + " from " + std::to_string(bodies_.size()) + " bodies");
  ActorBody* player = player_.get();
  bool watchesPlayer = player && std::find(bodies_.begin(), bodies_.end(), player) != bodies_.end();
  // Checked before the enemies, so when the player and the last enemy are both out of health the
  // fight is lost.
  if (watchesPlayer && player->health <= 0) {
    Log::Info("player dead");
    SetState(State::PlayerDead);
    return;
  }
  for (const Ref<ActorBody>& body : bodies_) {
    // The player is left out, as a living player must not block the win. A body that no longer
    // exists counts as dead.
    if (body && body.get() != player && body->health > 0) {
      Log::Info("has alive non player");
      return;
    }
  }
  Log::Info("enemies are dead");
  SetState(State::EnemiesDead);
}

void LevelStage::SetState(State state) {
  if (state == currentState_) return;
  LevelPack* pack = LevelPack::current.get();
  if (state == State::EnemiesDead) {
    // Once a loss is stored, the death of the last enemy cannot turn it into a win.
    if (currentState_ == State::PlayerDead) return;
    if (RoutingState::Get().levelIndex < 0) {
      Log::Info("no current level index");
      return;
    }
    LevelEnd::onEnd_.Raise();
    if (pack) pack->ShowLevelResult(true);
  } else if (state == State::PlayerDead) {
    LevelEnd::onEnd_.Raise();
    // A survival run ends through its own manager and keeps no stage state.
    if (RoutingState::Get().IsSurvivalSelected()) return;
    if (pack) pack->ShowLevelResult(false);
  }
  // Reached only when no branch returned, so an ignored change keeps the old state.
  currentState_ = state;
  Log::Info(std::string("Set state: ") + StateName(state));
}

void LevelStage::PauseBodies(bool value) {
  if (value) {
    if (!paused.empty()) {
      Log::Error("PAUSE BODIES ALREADY PAUSED");
      return;
    }
    for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>()) {
      // Bodies that are already kinematic stay out of the list, or resuming would set them moving.
      if (!body->enabled() || body->isKinematic()) continue;
      paused.emplace_back(body);
      body->SetKinematic(true);
    }
  } else {
    // A body may be destroyed during the pause, so each reference is checked.
    for (const Ref<Rigidbody>& body : paused)
      if (body) body->SetKinematic(false);
    paused.clear();
  }
}

}  // namespace klonkaro

#include "fighters/player_autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "fighters/follower.h"
#include "fighters/targetable_player.h"
#include "input/input_item.h"
#include "platform/app/autopilot.h"
#include "platform/core/mathf.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/physics/sphere_collider.h"
#include "presentation/camera_border.h"

namespace klonkaro {

namespace {
constexpr float kRingMargin = 0.35f;  // between the bodies while circling
constexpr float kBackOff = 1.0f;      // beyond the target's reach after a landed punch
constexpr float kRingPull = 2.0f;
constexpr float kFlankCos = 0.5f;     // out of the target's fists once this far round its side
constexpr float kOutreach = 0.1f;     // arms longer by this meet the target head on
constexpr float kAvoidMargin = 1.0f;  // beyond another opponent's reach
constexpr float kAvoidWeight = 2.0f;
constexpr float kWallMargin = 2.0f;  // from a wall's middle
constexpr float kRetreatSeconds = 0.5f;
constexpr float kTurnSeconds = 0.4f;  // each way round; on longer legs even a slow turner catches up

float Radius(const ActorBody& body) {
  auto* sphere = body.GetComponent<SphereCollider>();
  return sphere ? sphere->radius() * body.transform().lossyScale().x : 0.0f;
}

// How far from the body's centre the fighter's fists reach in their swinging pose, given the
// followers in its fighter's hierarchy (inactive ones left out).
template <class Followers>
float Reach(const ActorBody& body, const Followers& followers) {
  float reach = Radius(body);
  const Vector3 centre = body.transform().position();
  for (const Follower* f : followers) {
    if (!f->gameObject().activeInHierarchy() || f->poses.empty() || !f->poses[0]) continue;
    auto* fist = f->GetComponent<SphereCollider>();
    const float fistRadius = fist ? fist->radius() * f->transform().lossyScale().x : 0.0f;
    reach = std::max(reach, (f->poses[0]->position() - centre).magnitude() + fistRadius);
  }
  return reach;
}

float Reach(const ActorBody& body) {
  if (!body.actor) return Radius(body);
  return Reach(body, body.actor->gameObject().GetComponentsInChildren<Follower>());
}

float Reach(const ActorBody& body, const World& world, FollowersByAncestor& followers) {
  if (!body.actor) return Radius(body);
  return Reach(body, followers.Under(world, body.actor->gameObject()));
}
}  // namespace

void PlayerAutopilot::Install() {
  Autopilot::Install([](bool on) {
    if (World::exists()) World::current().Service<PlayerAutopilot>().SetOn(on);
  });
}

void PlayerAutopilot::SetOn(bool on) {
  if (!on) Release();
  on_ = on;
}

void PlayerAutopilot::BeginFrame() {
  if (on_) SteerPlayerTowardNearestOpponent();
}

ActorBody* PlayerAutopilot::NearestOpponent(const World& world, const ActorBody& player) {
  ActorBody* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  const Vector3 from = player.transform().position();
  for (ActorBody* body : world.FindObjectsOfType<ActorBody>()) {
    if (body == &player || body->health <= 0 || body->SameTeam(player)) continue;
    float d = (body->transform().position() - from).sqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = body;
    }
  }
  return best;
}

bool PlayerAutopilot::SteerPlayerTowardNearestOpponent() {
  ActorBody* player = TargetablePlayer::Current.get();
  ActorController* controller = player ? player->actor.get() : nullptr;
  if (!controller) return false;
  // The axes the player's fighter reads: its record's movement item, else the keyboard's.
  const auto& record = controller->playerInput;
  if (record && record->moving && !record->moving->horizontalAxisKey.empty()) {
    if (axisH_ != record->moving->horizontalAxisKey) Release();
    axisH_ = record->moving->horizontalAxisKey;
    axisV_ = record->moving->verticalAxisKey;
  } else {
    if (axisH_ != "WSAD_H") Release();
    axisH_ = "WSAD_H";
    axisV_ = "WSAD_V";
  }
  ActorBody* target = player->health > 0 ? NearestOpponent(world_, *player) : nullptr;
  if (!target) {
    Hold(0, 0);
    return false;
  }
  Vector2 dir = (Approach(*player, *target, Time::deltaTime()) + Avoid(*player, *target)).normalized();
  // Portrait play turns the input a quarter turn; hold the axes that turn into this direction.
  CameraBorder* border = CameraBorder::current.get();
  if (CameraBorder::isRotated && (!border || !border->ignoreRotation)) dir = {dir.y, -dir.x};
  Hold(dir.x, dir.y);
  return true;
}

// A fighter's fists sit in front of it, so facing one with as long a reach means walking into its
// punches: circle close round it to its flank, then step in so the hands sweep across the body.
Vector2 PlayerAutopilot::Approach(const ActorBody& player, const ActorBody& target, float deltaTime) {
  const Vector3 t = target.transform().position(), p = player.transform().position();
  Vector2 toTarget{t.x - p.x, t.z - p.z};
  const float distance = toTarget.magnitude();
  if (distance < 1e-4f) return {};
  toTarget = toTarget / distance;
  const Vector2 away = toTarget * -1.0f;
  const Vector3 f = target.transform().forward();
  Vector2 facing = Vector2{f.x, f.z}.normalized();
  const float inFront = Vector2::Dot(facing, away);
  const float theirs = Reach(target) + Radius(player);
  // After a landed punch, step back out of the answer.
  if (&target != lastTarget_ || target.health > lastTargetHealth_)
    retreatSeconds_ = 0;
  else if (target.health < lastTargetHealth_)
    retreatSeconds_ = kRetreatSeconds;
  lastTarget_ = &target;
  lastTargetHealth_ = target.health;
  if (retreatSeconds_ > 0) {
    retreatSeconds_ -= deltaTime;
    if (distance < theirs + kBackOff) return away;
  }
  // Fists that land before the target's do: meet it head on.
  if (inFront < kFlankCos || Reach(player) + Radius(target) > theirs + kOutreach) {
    circleSeconds_ = -1;
    return toTarget;
  }
  // Close round the target, where the player's turn outpaces its turn, to the side it is not
  // facing; a target that turns with the player is wrong-footed by a change of direction.
  const float ring = Radius(target) + Radius(player) + kRingMargin;
  if (circleSeconds_ < 0 || circleSeconds_ > kTurnSeconds) {
    counterClockwise_ = circleSeconds_ < 0 ? facing.x * away.y - facing.y * away.x >= 0 : !counterClockwise_;
    circleSeconds_ = 0;
  }
  circleSeconds_ += deltaTime;
  const Vector2 around = counterClockwise_ ? Vector2{-away.y, away.x} : Vector2{away.y, -away.x};
  const float pull = mathf::Clamp((distance - ring) * kRingPull, -1.0f, 1.0f);
  return (around + toTarget * pull).normalized();
}

// Away from the fists of every other opponent close enough to land them and from the arena's
// walls, where a fighter gets pinned, harder the closer.
Vector2 PlayerAutopilot::Avoid(const ActorBody& player, const ActorBody& target) {
  Vector2 push;
  const Vector3 p = player.transform().position();
  if (CameraBorder* border = CameraBorder::current.get()) {
    const Vector3 c = border->transform().position();
    for (const Ref<Transform>& wall :
         {border->topBorder, border->rightBorder, border->downBorder, border->leftBorder}) {
      if (!wall) continue;
      const Vector3 w = wall->position();
      // Each wall runs along one floor axis; its normal is the other.
      const bool acrossX = std::abs(w.x - c.x) > std::abs(w.z - c.z);
      const float gap = acrossX ? std::abs(w.x - p.x) : std::abs(w.z - p.z);
      if (gap >= kWallMargin) continue;
      const float side = acrossX ? (p.x < w.x ? -1.0f : 1.0f) : (p.z < w.z ? -1.0f : 1.0f);
      const float weight = kAvoidWeight * (kWallMargin - gap) / kWallMargin * side;
      push += acrossX ? Vector2{weight, 0} : Vector2{0, weight};
    }
  }
  const float playerRadius = Radius(player);
  for (ActorBody* body : world_.FindObjectsOfType<ActorBody>()) {
    if (body == &player || body == &target || body->health <= 0 || body->SameTeam(player)) continue;
    const Vector3 b = body->transform().position();
    const Vector2 offset{p.x - b.x, p.z - b.z};
    const float distance = offset.magnitude();
    if (distance < 1e-4f) continue;
    const float danger = Reach(*body, world_, followers_) + playerRadius + kAvoidMargin;
    if (distance >= danger) continue;
    push += offset / distance * (kAvoidWeight * (danger - distance) / danger);
  }
  return push;
}

void PlayerAutopilot::Hold(float x, float y) {
  if (axisH_.empty()) return;
  InputAxes& axes = world_.Service<InputService>().axes();
  axes.SetOverride(axisH_, x);
  axes.SetOverride(axisV_, y);
}

void PlayerAutopilot::Release() {
  if (axisH_.empty()) return;
  InputAxes& axes = world_.Service<InputService>().axes();
  axes.ClearOverride(axisH_);
  axes.ClearOverride(axisV_);
  axisH_.clear();
  axisV_.clear();
}

}  // namespace klonkaro

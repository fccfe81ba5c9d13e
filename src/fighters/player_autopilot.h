#pragma once
// Plays the player's fighter for the automation harness: each frame, while on, it steers the
// player at the nearest living fighter of another team, circling round its fists to strike from
// the side. It drives the same named axes a person would, through the player's input record.

#include <string>

#include "fighters/followers_by_ancestor.h"
#include "platform/core/vector2.h"
#include "platform/engine/world_service.h"

namespace klonkaro {

class ActorBody;
class ActorController;
class World;

class PlayerAutopilot final : public WorldService {
 public:
  explicit PlayerAutopilot(World& world) : world_(world) {}

  // Hands the switch to the harness's autopilot (platform/app/autopilot.h).
  static void Install();

  void SetOn(bool on);
  bool on() const { return on_; }
  // One frame of steering; false when there is no player or no opponent left (then the axes
  // are held at rest).
  bool SteerPlayerTowardNearestOpponent();

  // The nearest body of another team with health left; null when none.
  static ActorBody* NearestOpponent(const World& world, const ActorBody& player);

  // The direction (x, z on the floor) the player walks this frame to fight `target`.
  Vector2 Approach(const ActorBody& player, const ActorBody& target, float deltaTime);

  // A push (x, z) away from the other opponents' fists and the walls; zero when none is near.
  Vector2 Avoid(const ActorBody& player, const ActorBody& target);

  void BeginFrame() override;

 private:
  void Hold(float x, float y);
  void Release();

  World& world_;
  FollowersByAncestor followers_;  // the opponents' fists, for Avoid
  bool on_ = false;
  std::string axisH_, axisV_;
  bool counterClockwise_ = true;
  float circleSeconds_ = -1;               // below 0 while not circling
  const ActorBody* lastTarget_ = nullptr;  // compared only, never followed
  int lastTargetHealth_ = 0;
  float retreatSeconds_ = 0;
};

}  // namespace klonkaro

#pragma once
// Plays the player's fighter for the automation harness: each frame, while on, it holds the
// player's movement axes toward the nearest living fighter of another team, so the hands swing
// into it. It drives the same named axes a person would, through the player's input record.

#include <string>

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

  void BeginFrame() override;

 private:
  void Hold(float x, float y);
  void Release();

  World& world_;
  bool on_ = false;
  std::string axisH_, axisV_;
};

}  // namespace klonkaro

#include "fighters/player_autopilot.h"

#include <limits>

#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "fighters/targetable_player.h"
#include "input/input_item.h"
#include "platform/app/autopilot.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "presentation/camera_border.h"

namespace klonkaro {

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
  Vector3 d = target->transform().position() - player->transform().position();
  Vector2 dir = Vector2{d.x, d.z}.normalized();
  // Portrait play turns the input a quarter turn; hold the axes that turn into this direction.
  CameraBorder* border = CameraBorder::current.get();
  if (CameraBorder::isRotated && (!border || !border->ignoreRotation)) dir = {dir.y, -dir.x};
  Hold(dir.x, dir.y);
  return true;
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

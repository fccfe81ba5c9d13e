/*
 * Turns input into motion on each physics step. ReadInput sums the input sources into inputHV and
 * turns it to suit the camera; UpdateDirection normalises it, rotates the body and eases its
 * velocity. ReadInput starts from zero every time, so an outside driver has to write inputHV just
 * before its own call to UpdateDirection.
 */
#include "fighters/actor_controller.h"

#include "fighters/actor_body.h"
#include "input/input_item.h"
#include "input/player_input_controllers.h"
#include "platform/core/mathf.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/os/operating_system.h"
#include "platform/ui/virtual_joystick.h"
#include "presentation/camera_border.h"
#include "session/game.h"
#include "session/time_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ActorController);

void ActorController::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("speed", speed);
  v.Field("smooth", smooth);
  v.Field("rotationSpeed", rotationSpeed);
  v.Field("actorBody", actorBody);
  v.Field("rigidbody", rigidbody);
  v.Field("useOuterInput", useOuterInput);
  v.Field("isKeyboardHotseat", isKeyboardHotseat);
  v.Field("inputIndex", inputIndex);
  v.Field("kinematicOnStop", kinematicOnStop);
}

// A fighter steered from outside (enemies, the arena CPU) leaves the sticks to the players.
void ActorController::Start() {
  if (useOuterInput || OperatingSystem::current().kind() != PlatformKind::Phone) return;
  if (PlayerInputControllers* input = Game::playerInput.get()) joystick_ = input->GetJoystick(inputIndex);
}

void ActorController::FixedUpdate() {
  ReadInput();
  UpdateDirection();
}

void ActorController::ReadInput() {
  inputHV = {};
  float x = 0, y = 0;
  // An assigned moving input replaces the axes below even while its direction is zero.
  if (playerInput && playerInput->moving) {
    Vector2 d = playerInput->moving->direction;
    if (playerInput->movingGamepad) d = d + playerInput->movingGamepad->direction;
    x = d.x;
    y = d.y;
  } else if (!useOuterInput) {
    auto axis = [](const char* name) { return Input::GetAxis(name); };
    if (isKeyboardHotseat) {
      if (inputIndex == 1) {
        x = axis("WSAD_H") + axis("Gamepad_Left_H");
        y = axis("WSAD_V") + axis("Gamepad_Left_V");
      } else if (inputIndex == 0) {
        x = axis("Arrows_H") + axis("Gamepad_Right_H");
        y = axis("Arrows_V") + axis("Gamepad_Right_V");
      }
    } else {
      x = axis("Arrows_H") + axis("Gamepad_Right_H") + axis("WSAD_H") + axis("Gamepad_Left_H");
      y = axis("Arrows_V") + axis("Gamepad_Right_V") + axis("WSAD_V") + axis("Gamepad_Left_V");
    }
  }
  if (ui::VirtualJoystick* stick = joystick_.get()) {
    x += stick->horizontal();
    y += stick->vertical();
  }
  // The sources add up, so holding right on both the arrows and WSAD gives 2, cut here to 1.
  x = mathf::Clamp(x, -1.0f, 1.0f);
  y = mathf::Clamp(y, -1.0f, 1.0f);
  CameraBorder* border = CameraBorder::current.get();
  // A quarter turn for the rotated camera: input (1, 0) becomes (0, 1), which moves the body along
  // z instead of x.
  if (CameraBorder::isRotated && (!border || !border->ignoreRotation))
    inputHV = {-y, x};
  else
    inputHV = {x, y};
  inputStrength = Input::GetKey(KeyCode::LeftShift) ? 0.5f : 1.0f;
}

void ActorController::UpdateDirection() {
  // Only the input is cleared, so a knocked-out body slows down smoothly instead of stopping dead.
  if (actorBody && actorBody->health <= 0) inputHV = {};
  float m = inputHV.magnitude();
  // Only the direction is kept: (0.3, 0.4) becomes (0.6, 0.8), so a half-pushed stick moves at
  // full speed and inputStrength alone scales it.
  inputHV = m > 1e-5f ? inputHV / m : Vector2{};
  const bool holdFacing = Input::GetKey(KeyCode::Space);
  Rigidbody* rb = rigidbody.get();
  if (!rb || rb->isKinematic()) return;
  const float dt = Time::fixedDeltaTime();
  Vector3 t{inputStrength * inputHV.x, 0, inputStrength * inputHV.y};
  if (t.sqrMagnitude() > 0) {
    // The timer call is made once per fighter, at its first non-zero input.
    if (!activated_) {
      activated_ = true;
      if (TimeManager* time = TimeManager::current.get()) time->StartTimer();
    }
    if (!holdFacing) {
      Quaternion look = Quaternion::LookRotation(t, Vector3::up());
      rb->SetRotation(Quaternion::Lerp(rb->rotation(), look, rotationSpeed * dt));
    }
  }
  Vector3 v = rb->velocity();
  // Closes a share of the gap on each step: smooth 4 with a step of 0.02 s covers 8%. The clamp
  // keeps a large product from overshooting the target.
  v = v + (t * speed - v) * mathf::Clamp01(dt * smooth);
  rb->SetVelocity(v);
  // Once kinematic, the body is skipped by the check above until something else makes it dynamic
  // again.
  if (kinematicOnStop && v.magnitude() <= 0.01f) rb->SetKinematic(true);
}

}  // namespace klonkaro

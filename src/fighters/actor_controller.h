#pragma once
// Steers a fighter: each physics step the body's velocity closes on a target velocity from a
// two-axis input, and the body turns toward the direction of travel. Other drivers (enemy
// behaviours, the arena CPU) set `useOuterInput`, write `inputHV` and call UpdateDirection.
// On phones and tablets a fighter steered by its own input takes the HUD's on-screen stick of its
// inputIndex when it starts; the stick adds to the keys and pads.

#include <optional>

#include "input/player_input.h"
#include "platform/core/vector2.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ActorBody;
class Rigidbody;
namespace ui {
class VirtualJoystick;
}

class ActorController final : public Component {
 public:
  float speed = 1;
  float smooth = 4;
  float rotationSpeed = 1;
  Ref<ActorBody> actorBody;
  Ref<Rigidbody> rigidbody;
  bool useOuterInput = false;
  std::optional<PlayerInput> playerInput;
  bool isKeyboardHotseat = false;
  int inputIndex = 0;
  bool kinematicOnStop = false;
  Vector2 inputHV;
  float inputStrength = 1;

  bool activated() const { return activated_; }
  ui::VirtualJoystick* joystick() const { return joystick_.get(); }
  void UpdateDirection();

  void Reflect(Visitor& v) override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void ReadInput();

  bool activated_ = false;
  Ref<ui::VirtualJoystick> joystick_;
};

}  // namespace klonkaro

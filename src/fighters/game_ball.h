#pragma once
// Marks the hub's ball: hands that touch it throw ball sparks and a slow motion, never damage.
// The ball carries no ActorBody, so borders and latches can tell it from a fighter.

#include "platform/engine/component.h"

namespace klonkaro {

class GameBall final : public Component {};

}  // namespace klonkaro

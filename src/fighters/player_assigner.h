#pragma once
// Marks the player's fighter for the survival skills and the stage arena.

#include "platform/engine/component.h"

namespace klonkaro {

class PlayerAssigner final : public Component {};

}  // namespace klonkaro

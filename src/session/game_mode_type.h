/*
 * Lists the game's modes; a new one belongs in both lists below.
 */
#pragma once

#include "platform/core/enum_names.h"

namespace klonkaro {

enum class GameModeType : int { None = 0, Hub = 10, LevelPack = 20, Arena = 30, Survival = 40 };
KLONKARO_ENUM_NAMES(GameModeType, None, Hub, LevelPack, Arena, Survival)

}  // namespace klonkaro

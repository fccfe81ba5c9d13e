#pragma once
// The mode menu's containers, which also name the modes whose progress the menu shows.

#include "platform/core/enum_names.h"

namespace klonkaro {

enum class ContainerType : int { Title = 0, Levels = 10, Arena = 20, Arena2 = 25, Survival = 30 };
KLONKARO_ENUM_NAMES(ContainerType, Title, Levels, Arena, Arena2, Survival)

}  // namespace klonkaro
